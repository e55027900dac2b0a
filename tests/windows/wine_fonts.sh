# The set-up window under Wine draws "ＭＳ Ｐゴシック" in that face when
# Windows has it. A free Japanese font of a clearly other design (IPA
# Mincho) renamed to that family is installed into the prefix: the
# credits set in that face ("By", "Vek...") then change, while the one set
# in "ＭＳ 明朝" ("Programing") stays as it was.
source "$(dirname "$0")/wine.sh"
start_x
FONT=$WINEPREFIX/drive_c/windows/Fonts/mirufea-test-pgothic.ttf
trap 'rm -f "$FONT"; wine_cleanup' EXIT

# shot NAME: the set-up window's credits, the two in the face under test
# and the one in another face, as crops NAME-gothic.png, NAME-mincho.png.
shot() {
    start_wine_program
    await_client_area "$WORK/$1.png" "468x219+$SETUP_X+$SETUP_Y" || fail "the set-up window's client area is $CLIENT_AREA"
    xdotool key alt+F4
    expect_exit 10 "Alt+F4 on the set-up window"
    convert "$WORK/$1.png" -crop "$(((6375 - 5400) / 15))x$(((3255 - 2640) / 15))+$((SETUP_X + 5400 / 15))+$((SETUP_Y + 2640 / 15))" \
        +repage "$WORK/$1-gothic.png"
    convert "$WORK/$1.png" -crop "$((1335 / 15))x$((375 / 15))+$((SETUP_X + 4080 / 15))+$((SETUP_Y + 2160 / 15))" \
        +repage "$WORK/$1-mincho.png"
    [ "$(count_colour "$WORK/$1-gothic.png" 255,0,255)" -gt 20 ] || fail "no credits drawn"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

shot standin
grep -q 'not installed' "$WORK/stderr" && fail "a face is missing: $(cat "$WORK/stderr")"
/usr/bin/python3 "$(dirname "$0")/rename_font.py" /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf "$FONT" \
    "MS PGothic" "ＭＳ Ｐゴシック"
shot named
[ "$(differing "$WORK/standin-mincho.png" "$WORK/named-mincho.png")" = 0 ] ||
    fail "the credit in ＭＳ 明朝 changed, so the comparison means nothing"
[ "$(differing "$WORK/standin-gothic.png" "$WORK/named-gothic.png")" -gt 20 ] ||
    fail "the credits in ＭＳ Ｐゴシック are drawn as before: the installed face was not used"
echo PASS
