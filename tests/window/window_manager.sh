# Under a window manager (openbox) the lock holds: Alt+F4 and a close
# request (wmctrl -c) leave it up, a minimized lock comes straight back, a
# later window may come above it and the lock is still there after that
# window closes; a press just beside the planet does nothing, one on it
# still ends the program with status 0.
source "$(dirname "$0")/lib.sh"
start_x 800x600
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
HELPERS+=($!)
poll 10 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

# lock_up WHAT: the program runs and its lock window covers the screen, shown.
lock_up() {
    keeps_running "$1"
    poll 5 lock_shown || fail "$1: the lock window is not shown over the screen"
}
lock_shown() {
    xwininfo -id "$LOCK" >"$WORK/lock.info" 2>/dev/null || return 1
    grep -q "Map State: IsViewable" "$WORK/lock.info" &&
        [ "$(awk '/Absolute upper-left [XY]:|Width:|Height:/ { printf "%s ", $NF }' "$WORK/lock.info")" = "0 0 800 600 " ]
}
# black_at X Y: the screen is black there.
black_at() { screenshot "$WORK/screen.png" && [ "$(pixel "$WORK/screen.png" "$1" "$2")" = "0,0,0" ]; }

start_program
lock_with 1
lock_up "after OK"

xdotool key alt+F4
lock_up "Alt+F4"

wmctrl -i -c "$LOCK"
lock_up "wmctrl -c"

xdotool windowminimize "$LOCK"
lock_up "minimized"

# A later window may come above the lock; when it closes, the lock is there.
"$WINDOW_TEST_TOOLS/x_window" later 200 150 ff0000 >"$WORK/later" &
later=$!
HELPERS+=($later)
poll 5 test -s "$WORK/later" || fail "the later window did not appear"
wmctrl -i -a "$(cat "$WORK/later")"
poll 5 eval '[ "$(screenshot "$WORK/screen.png"; count_colour "$WORK/screen.png" 255,0,0)" -gt 20000 ]' ||
    fail "the later window did not come above the lock"
kill "$later"
lock_up "after the later window closed"
poll 5 black_at 100 100 || fail "the lock is not back where the later window was"

press_beside_planet "under openbox"
press_on_planet "under openbox"
echo PASS
