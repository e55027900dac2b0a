# The set-up window driven by the keyboard alone, from its start: Space or
# Enter on "Select" reveals the options and the focus moves on to the first
# option in tab order, Opt1(0); Tab and Shift+Tab go round Opt1(0),
# Opt1(1), OK (not with Ctrl); Space chooses an option or clicks OK, Enter
# clicks OK, the arrow keys choose the other option. Seen from what comes
# of it: the lock shown by the keys themselves ("ok"), or, after a click
# on OK, whether Q releases the lock (key mode) or not (click only).
source "$(dirname "$0")/lib.sh"
start_x 800x600

# OK pressed once the options show.
press_ok_shown() {
    poll 15 options_shown "$SETUP" || fail "$keys: the options are not shown"
    click_twips "$SETUP" 700 2700
}

# keys | what came of them (the table the Windows program's test reads too)
while IFS='|' read -r keys expected; do
    start_program
    SETUP=$(wait_for_window "ミルフェアドーガン")
    # The keyboard goes to the window under the pointer: a press on the bare
    # surface, which nothing answers.
    click_twips "$SETUP" 6000 1600
    # shellcheck disable=SC2086
    xdotool key --delay 60 $keys
    seen_after_keys "$expected" press_ok_shown
    [ "$SEEN" = "$expected" ] || fail "$keys: $SEEN, expected $expected"
    if running; then
        kill "$APP_PID"
        await_exit 5
    else
        expect_exit 5 "$keys"
    fi
done <"$(dirname "$0")/setup_keys.txt"
echo PASS
