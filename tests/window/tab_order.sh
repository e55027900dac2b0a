# Tab on the set-up window after "Select" follows the layout's tab order,
# round and round: Opt1(0), Opt1(1), Okcmd1. Seen from what Space does after
# a number of Tabs: on OK it shows the lock; on Opt1(0) it picks key mode,
# so that Q releases the lock after OK; on Opt1(1) it picks click only.
source "$(dirname "$0")/lib.sh"
start_x 800x600

# Tabs | what Space did
while read -r tabs expected; do
    start_program
    setup=$(wait_for_window "ミルフェアドーガン")
    click_twips "$setup" 700 2220
    poll 15 options_shown "$setup" || fail "Select did not show the options"
    for _ in $(seq "$tabs"); do xdotool key Tab; done
    xdotool key space
    if poll 3 find_lock_window "$setup"; then
        seen=ok
    else
        click_twips "$setup" 700 2700
        await_lock_window "$setup"
        poll 15 has_focus "$LOCK" || fail "the lock window did not get the keyboard focus"
        xdotool key q
        if poll 1 ended; then seen=key-mode; else seen=click-only; fi
    fi
    [ "$seen" = "$expected" ] || fail "$tabs Tabs, then Space: $seen, expected $expected"
    if running; then kill "$APP_PID"; fi
    await_exit 5
done <<'CASES'
1 ok
2 key-mode
3 click-only
4 ok
CASES
echo PASS
