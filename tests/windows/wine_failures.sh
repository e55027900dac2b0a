# A handler that throws ends a program of the toolkit under Wine as on
# Linux: one line on stderr, status 1, whether it runs on a click or while
# the first window is built. So does the program where no window can be
# seen (no display).
source "$(dirname "$0")/wine.sh"
FAILING=$WINDOW_TEST_TOOLS/failing_handler.exe

# expect_failure WHAT LINE: the program ended with status 1 and said LINE.
expect_failure() {
    await_exit 30
    [ "$EXIT_STATUS" = 1 ] || fail "$1: status $EXIT_STATUS, expected 1"
    local said
    said=$(tr -d '\r' <"$WORK/stderr")
    [ "$said" = "$2" ] || fail "$1: said '$said', expected '$2'"
}

# No display: Wine has no driver to show a window with.
/usr/lib/wine/wineserver -k 2>/dev/null || true
env -u DISPLAY -u WAYLAND_DISPLAY "$WINE" "$MIRUFEA" 2>"$WORK/stderr" &
APP_PID=$!
expect_failure "no display" "mirufea: cannot open a window: no usable desktop"
# Wine's desktop, started without a display, would stay without one.
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w

start_x 640x480
"$WINE" "$FAILING" start 2>"$WORK/stderr" &
APP_PID=$!
expect_failure "failing at start" "failing_handler: the window failed to load"

"$WINE" "$FAILING" 2>"$WORK/stderr" &
APP_PID=$!
wait_for_window "failing handler" >/dev/null || fail "no window"
# The client area is at 1500, 1500 twips; the button fills its top left.
xdotool mousemove 150 120 click 1
expect_failure "failing on a click" "failing_handler: the button's handler failed"
echo PASS
