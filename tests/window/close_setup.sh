# Closing the set-up window through its frame before "OK" ends the program,
# also when an option has already created the (unshown) lock window.
source "$(dirname "$0")/lib.sh"
start_x 800x600
for option in none 0; do
    start_program
    setup=$(wait_for_window "ミルフェアドーガン")
    click_twips "$setup" 700 2220
    sleep 0.2
    [ "$option" = none ] || click_twips "$setup" 2200 2340
    sleep 0.3
    "$WINDOW_TEST_TOOLS/close_window" "$setup"
    await_exit 5
    [ "$EXIT_STATUS" = 0 ] || fail "after closing (option $option): status $EXIT_STATUS"
done
echo PASS
