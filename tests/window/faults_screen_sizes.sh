# Screens of 1 x 1 and 8192 x 8192 pixels. On the smallest the set-up window
# lies beyond the screen: the program starts and ends cleanly by signal. On
# the largest the lock covers it, and a press on the planet ends the program.
source "$(dirname "$0")/lib.sh"
start_x 1x1
start_program
kill -TERM "$APP_PID"
await_exit 3
[ "$EXIT_STATUS" = 143 ] || fail "1 x 1: status $EXIT_STATUS after SIGTERM"
grep -v XDG_RUNTIME_DIR "$WORK/stderr" && fail "1 x 1: the program said the above"
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true

start_x 8192x8192
start_program
lock_with 1
press_on_planet "8192 x 8192" 4000
echo PASS
