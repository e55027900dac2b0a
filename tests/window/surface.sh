# The set-up window on the screen is the model's drawing of it: a
# screenshot of the real program, as opened and after "Select", against
# the model's operations rendered by the test itself (surface_check.cpp).
source "$(dirname "$0")/lib.sh"
start_x 1024x768
start_program
setup=$(wait_for_window "ミルフェアドーガン")
sleep 0.5
read -r x y < <(window_origin "$setup")
screenshot "$WORK/setup.png"
"$WINDOW_TEST_TOOLS/surface_check" "$WORK/setup.png" "$x" "$y" setup || fail "the set-up window differs from the model's drawing"
click_twips "$setup" 700 2220 # Select
poll 15 options_shown "$setup" || fail "Select did not show the options"
sleep 0.3
screenshot "$WORK/select.png"
"$WINDOW_TEST_TOOLS/surface_check" "$WORK/select.png" "$x" "$y" setup-select ||
    fail "after Select the window differs from the model's drawing"
kill "$APP_PID"
await_exit 5
echo PASS
