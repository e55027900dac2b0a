# Where no IPA face is installed, the Windows program takes a face that has
# the Japanese glyphs, as on Linux: each missing stand-in is said once on
# stderr with the face used instead, never "no installed font has
# Japanese glyphs" while one has them. The only Japanese face here is a
# free one (IPA Mincho) under a name of its own; fontconfig, through which
# Wine finds the machine's fonts, shows it and DejaVu only. Wine also
# keeps a record of every font it found, in the prefix's registry: the
# list it reads instead of asking fontconfig again, and the fonts
# registered with their paths, which it loads again whatever fontconfig
# shows. It takes such a registration back only under the name the font
# had in the locale Wine runs in, so a test run in another locale
# (wine_failures.sh runs in the default one) leaves the IPA faces
# registered for good. Every record is dropped before the run, and after
# it with the machine's own fonts, so that Wine finds the fonts afresh,
# here and in the next test.
source "$(dirname "$0")/wine.sh"
forget_fonts() {
    local key
    for key in 'HKCU\Software\Wine\Fonts\Cache' 'HKCU\Software\Wine\Fonts\External Fonts' \
        'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' 'HKLM\Software\Microsoft\Windows\CurrentVersion\Fonts'; do
        "$WINE" reg delete "$key" /f >/dev/null 2>&1 || true
    done
    /usr/lib/wine/wineserver -w
}
trap 'wine_cleanup; unset FONTCONFIG_FILE; forget_fonts' EXIT
export FONTCONFIG_FILE=$WORK/fonts.conf
mkdir "$WORK/fonts"
/usr/bin/python3 "$(dirname "$0")/rename_font.py" /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf \
    "$WORK/fonts/glyphs.ttf" "Mirufea Glyphs" "Mirufea Glyphs"
cat >"$FONTCONFIG_FILE" <<END
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$WORK/fonts</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$WORK/font-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
END
forget_fonts
start_x
start_wine_program
xdotool key alt+F4
expect_exit 10 "Alt+F4 on the set-up window"
grep -q "no installed font has Japanese glyphs" "$WORK/stderr" && fail "no face with the glyphs was found"
for face in "IPAPGothic (for ＭＳ Ｐゴシック)" "IPAGothic (for ＭＳ ゴシック)" "IPAMincho (for ＭＳ 明朝)"; do
    [ "$(grep -c "mirufea: font $face is not installed; using Mirufea Glyphs" "$WORK/stderr")" = 1 ] ||
        fail "not once Mirufea Glyphs used for $face: $(cat "$WORK/stderr")"
done
echo PASS
