# The set-up window of the Windows program driven by the keyboard alone,
# as on Linux (tests/window/tab_order.sh): Space or Enter on "Select", the
# focus then on the first option in tab order, Tab and Shift+Tab round
# Opt1(0), Opt1(1), OK, Space and Enter, the arrow keys. Seen from what
# comes of it: the lock shown by the keys ("ok"), or, after a click on OK,
# whether Q releases the lock (key mode) or not (click only).
source "$(dirname "$0")/wine.sh"
start_x 800x600

# keys | what came of them: the table of the Linux test
while IFS='|' read -r keys expected; do
    start_wine_program
    SETUP=$(wait_for_window "ミルフェアドーガン")
    # A press on the bare surface, which nothing answers, makes sure the
    # window has the keyboard.
    click_setup 6000 1600
    poll 10 has_focus "$SETUP" || true
    # shellcheck disable=SC2086
    xdotool key --delay 100 $keys
    seen_after_keys "$expected" click_setup 700 2700
    [ "$SEEN" = "$expected" ] || fail "$keys: $SEEN, expected $expected"
    if running; then kill "$APP_PID"; fi
    await_exit 10
done <"$(dirname "$0")/../window/setup_keys.txt"
echo PASS
