# The X server going away in the middle of the lock ends the program
# promptly, with one line on stderr that says so, and no crash or core dump.
source "$(dirname "$0")/lib.sh"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$WORK"
start_x 800x600
start_program
lock_with 1
kill -KILL "$XVFB_PID"
XVFB_PID=
await_exit 3
[ "$EXIT_STATUS" != running ] || fail "still running without its X server"
[ "$EXIT_STATUS" != 134 ] && [ "$EXIT_STATUS" != 139 ] || fail "crashed: status $EXIT_STATUS"
[ "$EXIT_STATUS" != 0 ] || fail "status 0 without its X server"
[ "$(wc -l <"$WORK/stderr")" = 1 ] || fail "not one line on stderr: $(cat "$WORK/stderr")"
grep -q "X11 connection broke" "$WORK/stderr" || fail "stderr says: $(cat "$WORK/stderr")"
[ -z "$(find "$WORK" -maxdepth 1 -name 'core*')" ] || fail "core dump"
echo PASS
