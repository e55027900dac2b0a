# Without a window manager nothing moves the keyboard, and the lock, not
# being kept above other windows, leaves a window opened later above it:
# the window stays in sight for as long as it is open, the lock keeps the
# keyboard, and once the window goes the lock is whole and Q ends it.
source "$(dirname "$0")/lib.sh"
start_x 800x600
start_program
lock_with 0

"$WINDOW_TEST_TOOLS/x_window" later 200 150 ff0000 >"$WORK/later" &
later=$!
HELPERS+=($later)
poll 10 test -s "$WORK/later" || fail "the later window did not appear"
# Long enough for the lock's periodic look at the desktop (twice a second),
# on a loaded machine too.
sleep 3
screenshot "$WORK/screen.png"
red=$(count_colour "$WORK/screen.png" 255,0,0)
[ "$red" -ge $((200 * 150 * 95 / 100)) ] || fail "the later window went under the lock ($red red pixels)"
has_focus "$LOCK" || fail "the lock lost the keyboard"

kill "$later"
wait "$later" 2>/dev/null || true
whole() { screenshot "$WORK/screen.png" && [ "$(count_colour "$WORK/screen.png" 0,0,0)" -ge $((800 * 600 * 98 / 100)) ]; }
poll 5 whole || fail "the lock is not whole after the later window went"
xdotool key q
expect_exit 10 "Q"
echo PASS
