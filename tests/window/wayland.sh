# On a Wayland-only session (WAYLAND_DISPLAY set, no DISPLAY, no
# QT_QPA_PLATFORM) the program runs on the Wayland display: under weston's
# headless backend it opens its window and SIGTERM ends it; under weston
# nested in Xvfb (so that X input reaches it) the set-up window takes
# clicks, the lock covers the output, panel included, and Q in key mode
# releases it. (The planet is not pressed here: through the nested
# compositor, presses aimed at it from the screen mostly miss.) Without a reachable display it says so in one line.
source "$(dirname "$0")/lib.sh"
mkdir -m 700 "$WORK/xdg"

# on_wayland COMMAND...: runs COMMAND as on a Wayland-only session.
on_wayland() { env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK/xdg" WAYLAND_DISPLAY=mirufea "$@"; }

start_weston() { # BACKEND
    XDG_RUNTIME_DIR="$WORK/xdg" weston --backend="$1" --socket=mirufea --width=800 --height=600 --idle-time=0 \
        >"$WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    HELPERS+=($WESTON_PID)
    poll 10 test -S "$WORK/xdg/mirufea" || fail "weston ($1) did not start"
}

stop_weston() {
    kill "$WESTON_PID"
    wait "$WESTON_PID" || true
    rm -f "$WORK/xdg/mirufea" "$WORK/xdg/mirufea.lock"
}

# No display at all, and a Wayland display that is not there: one line, status 1.
while IFS='|' read -r wayland words; do
    set +e
    env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK/xdg" WAYLAND_DISPLAY="$wayland" "$MIRUFEA" 2>"$WORK/err"
    status=$?
    set -e
    [ "$status" = 1 ] || fail "WAYLAND_DISPLAY='$wayland': status $status"
    [ "$(wc -l <"$WORK/err")" = 1 ] && grep -q "$words" "$WORK/err" || fail "WAYLAND_DISPLAY='$wayland' said: $(cat "$WORK/err")"
done <<'CASES'
|neither WAYLAND_DISPLAY nor DISPLAY
mirufea|Wayland display
CASES

# Headless: the window opens on the Wayland display; SIGTERM ends it.
start_weston headless-backend.so
on_wayland env WAYLAND_DEBUG=1 "$MIRUFEA" 2>"$WORK/stderr" &
APP_PID=$!
poll 20 grep -q 'xdg_toplevel@[0-9]*\.set_title("ミルフェアドーガン")' "$WORK/stderr" ||
    fail "no window on the headless Wayland display: $(grep -v '^\[' "$WORK/stderr" | head -3)"
kill -TERM "$APP_PID"
await_exit 5
[ "$EXIT_STATUS" = 143 ] || fail "SIGTERM on Wayland: status $EXIT_STATUS"
stop_weston

# Nested in Xvfb: the program is a Wayland client; X input reaches it through weston.
start_x 1024x768
start_weston x11-backend.so


# covered: the whole output (weston's 800 x 600) black but for the two pictures.
covered() {
    screenshot "$WORK/screen.png"
    [ "$(count_colour "$WORK/screen.png" 0,0,0)" -ge $((1024 * 768 - 2 * 1024)) ]
}

# mode | how it is released
while read -r mode release; do
    on_wayland "$MIRUFEA" 2>"$WORK/stderr" &
    APP_PID=$!
    poll 20 setup_origin || fail "no set-up window on the Wayland display"
    click_at 700 2220
    sleep 0.3 # the options appear; their colours are the set-up window's own
    click_at 2200 $((mode == 0 ? 2340 : 2820))
    click_at 700 2700
    poll 10 covered || fail "mode $mode: the lock does not cover the output"
    $release
    await_exit 5
    [ "$EXIT_STATUS" = 0 ] || fail "mode $mode, $release: status $EXIT_STATUS"
done <<'CASES'
0 xdotool key q
CASES
echo PASS
