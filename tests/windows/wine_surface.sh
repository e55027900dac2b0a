# The set-up window under Wine is the model's drawing of it, as on Linux: a
# screenshot, as opened and after "Select", against the model's operations
# rendered by the test (tests/window/surface_check.cpp, built for Linux in
# build/), every pixel the same but the lines of text, which GDI sets in its
# own advances and rasteriser: their ink within 2 pixels at the side their
# alignment holds, and a tenth in width.
source "$(dirname "$0")/wine.sh"
CHECK=${SURFACE_CHECK:-$(dirname "$0")/../../build/tests/window/surface_check}
[ -x "$CHECK" ] || skip "no surface_check: build the Linux program and its tests in build/ first"
start_x 1024x768
start_wine_program
await_client_area "$WORK/setup.png" "468x219+$SETUP_X+$SETUP_Y" || fail "the set-up window's client area is $CLIENT_AREA"
"$CHECK" "$WORK/setup.png" "$SETUP_X" "$SETUP_Y" setup 2 own-advances || fail "the set-up window differs from the model's drawing"
click_setup 700 2220 # Select
options_shown() {
    screenshot "$WORK/select.png"
    [ "$(colours_in "$WORK/select.png" 1440 1800 1935 1455 255,192,255)" -gt 1000 ]
}
poll 10 options_shown || fail "Select did not show the options"
sleep 0.3
screenshot "$WORK/select.png"
"$CHECK" "$WORK/select.png" "$SETUP_X" "$SETUP_Y" setup-select 2 own-advances ||
    fail "after Select the window differs from the model's drawing"
echo PASS
