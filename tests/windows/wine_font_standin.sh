# Where no IPA face is installed, the Windows program takes a face that has
# the Japanese glyphs, as on Linux: each missing stand-in is said once on
# stderr with the face used instead, never "no installed font has
# Japanese glyphs" while one has them. The only Japanese face here is a
# free one (IPA Mincho) under a name of its own; fontconfig, through which
# Wine finds the machine's fonts, shows it and DejaVu only. Wine keeps the
# faces it found in the prefix's registry: that list is dropped before the
# run and after it, so that Wine reads the fonts afresh, here and in the
# next test.
source "$(dirname "$0")/wine.sh"
forget_fonts() {
    "$WINE" reg delete 'HKCU\Software\Wine\Fonts\Cache' /f >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w
}
trap 'wine_cleanup; forget_fonts' EXIT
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
