# Without the Japanese fonts the program still starts, draws its Latin
# captions, and says once on stderr for each missing face which one it
# lacks and that no installed face has Japanese glyphs; with only the
# fixed-width Gothic it uses that for the proportional one.
source "$(dirname "$0")/lib.sh"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export FONTCONFIG_FILE=$WORK/fonts.conf

# fonts_from DIR: a fontconfig with the system's rules but only DIR's fonts.
fonts_from() {
    cat >"$FONTCONFIG_FILE" <<END
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$1</dir>
  <cachedir>$WORK/font-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
END
}

# said_once TEXT: stderr holds exactly one line with TEXT.
said_once() {
    [ "$(grep -cF "$1" "$WORK/stderr")" = 1 ] || fail "not once \"$1\" on stderr: $(cat "$WORK/stderr")"
}

# dark_pixels FILE WxH+X+Y: how many pixels of that part are nearly black.
dark_pixels() {
    convert "$1" -crop "$2" +repage -colorspace gray -threshold 30% -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}

start_x 800x600
fonts_from /usr/share/fonts/truetype/dejavu
start_program
for face in "IPAPGothic (for ＭＳ Ｐゴシック)" "IPAGothic (for ＭＳ ゴシック)" "IPAMincho (for ＭＳ 明朝)"; do
    said_once "mirufea: font $face is not installed; no installed font has Japanese glyphs"
    said_once "font ${face%% *} (" # once, whatever else maps to it
done
setup=$(wait_for_window "ミルフェアドーガン")
read -r x y < <(window_origin "$setup")
click_twips "$setup" 700 2220 # Select
poll 15 options_shown "$setup" || fail "Select did not show the options"
screenshot "$WORK/setup.png"
# "OK" in the frame at 120 + 120, 1800 + 720 twips, 65 x 25 pixels.
[ "$(dark_pixels "$WORK/setup.png" "61x21+$((x + 18))+$((y + 170))")" -gt 20 ] || fail "no caption on OK"
lock_with 1
running || fail "ended in the lock"
kill -TERM "$APP_PID"
await_exit 3

# Only the fixed-width IPA Gothic: the proportional faces fall back to it.
mkdir -p "$WORK/gothic"
ln -s "$(env -u FONTCONFIG_FILE fc-list -f '%{file}\n' :family=IPAGothic | head -1)" "$WORK/gothic/"
fonts_from "$WORK/gothic"
start_program
said_once "mirufea: font IPAPGothic (for ＭＳ Ｐゴシック) is not installed; using IPAGothic"
said_once "mirufea: font IPAMincho (for ＭＳ 明朝) is not installed; using IPAGothic"
grep -q "IPAGothic (for" "$WORK/stderr" && fail "IPAGothic reported missing"
kill -TERM "$APP_PID"
await_exit 3
echo PASS
