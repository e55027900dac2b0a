# A handler that throws ends a program of the toolkit with one line on
# stderr and status 1, whether it runs on a click or while the first
# window is built.
source "$(dirname "$0")/lib.sh"
FAILING=${FAILING:-$WINDOW_TEST_TOOLS/failing_handler}
start_x 640x480
# Qt says nothing of its own then.
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# expect_failure WHAT LINE: the program ended with status 1 and said LINE.
expect_failure() {
    await_exit 20
    [ "$EXIT_STATUS" = 1 ] || fail "$1: status $EXIT_STATUS, expected 1"
    [ "$(cat "$WORK/stderr")" = "$2" ] || fail "$1: said '$(cat "$WORK/stderr")', expected '$2'"
}

"$FAILING" start 2>"$WORK/stderr" &
APP_PID=$!
expect_failure "failing at start" "failing_handler: the window failed to load"

"$FAILING" 2>"$WORK/stderr" &
APP_PID=$!
window=$(wait_for_window "failing handler") || fail "no window"
poll 10 has_focus "$window" || true
click_twips "$window" 750 300
expect_failure "failing on a click" "failing_handler: the button's handler failed"
echo PASS
