# The set-up window driven by the keyboard alone, from its start: Space or
# Enter on "Select" reveals the options and the focus moves on to the first
# option in tab order, Opt1(0); Tab and Shift+Tab go round Opt1(0),
# Opt1(1), OK (not with Ctrl); Space chooses an option or clicks OK, Enter
# clicks OK, the arrow keys choose the other option. Seen from what comes
# of it: the lock shown by the keys themselves ("ok"), or, after a click
# on OK, whether Q releases the lock (key mode) or not (click only):
# what the keys do, they do within 3 s, on a loaded machine too.
source "$(dirname "$0")/lib.sh"
start_x 800x600

# keys | what came of them
while IFS='|' read -r keys expected; do
    start_program
    setup=$(wait_for_window "ミルフェアドーガン")
    # The keyboard goes to the window under the pointer: a press on the bare
    # surface, which nothing answers.
    click_twips "$setup" 6000 1600
    # shellcheck disable=SC2086
    xdotool key --delay 60 $keys
    if poll 3 find_lock_window "$setup"; then
        seen=ok
    else
        poll 15 options_shown "$setup" || fail "$keys: the options are not shown"
        click_twips "$setup" 700 2700
        await_lock_window "$setup"
        poll 15 has_focus "$LOCK" || fail "the lock window did not get the keyboard focus"
        xdotool key q
        if poll 3 ended; then seen=key-mode; else seen=click-only; fi
    fi
    [ "$seen" = "$expected" ] || fail "$keys: $seen, expected $expected"
    if running; then
        kill "$APP_PID"
        await_exit 5
    else
        expect_exit 5 "$keys"
    fi
done <<'CASES'
space space|key-mode
space Tab space|click-only
space Tab Tab space|ok
Return Tab Tab Return|ok
space shift+Tab Return|ok
space ctrl+Tab space|key-mode
Return Down|click-only
space Down Down|key-mode
CASES
echo PASS
