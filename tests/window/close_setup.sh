# Closing the set-up window through its frame before "OK" ends the program,
# also when an option has already created the (unshown) lock window.
source "$(dirname "$0")/lib.sh"
start_x 800x600

# indicator SETUP FILE: the key-mode option's round indicator, cut from the
# window; a click that chose the option draws its dot there.
indicator() { import -window "$1" -crop "$(px 300)x$(px 375)+$(px 1560)+$(px 2160)" +repage "$2" 2>/dev/null; }
# chosen SETUP: whether the indicator differs from the one before the click.
chosen() {
    indicator "$1" "$WORK/after.png" || return 1
    [ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)" != 0 ]
}

for option in none 0; do
    start_program
    setup=$(wait_for_window "ミルフェアドーガン")
    click_twips "$setup" 700 2220
    poll 15 options_shown "$setup" || fail "Select did not show the options"
    if [ "$option" = 0 ]; then
        indicator "$setup" "$WORK/before.png" || fail "no screenshot of the option"
        click_twips "$setup" 2200 2340
        poll 10 chosen "$setup" || fail "the click on the key-mode option did not choose it"
    fi
    "$WINDOW_TEST_TOOLS/close_window" "$setup"
    expect_exit 5 "closing (option $option)"
done
echo PASS
