# On a Wayland-only session (WAYLAND_DISPLAY set, no DISPLAY, no
# QT_QPA_PLATFORM) the program runs on the Wayland display. Without a
# reachable display it says so in one line. Under weston's headless back
# end it opens its window and SIGTERM ends it. Under sway (headless, two
# outputs, input through the compositor's virtual devices) the set-up
# window takes clicks, the lock covers both outputs within 3 s of OK
# and keeps them covered, each of its windows drew itself at the size
# given after every configure it acknowledged, Q releases it in key mode
# and is ignored in click-only mode.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_sway.sh"
mkdir -m 700 "$WORK/weston"

# configures_drawn: whether the program's full-screen windows drew
# themselves after every configure (its WAYLAND_DEBUG log in $WORK/stderr).
configures_drawn() { python3 "$(dirname "$0")/wayland/configures_drawn.py" "$WORK/stderr"; }

# on_wayland COMMAND...: runs COMMAND as on a Wayland-only session.
on_wayland() { env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK/weston" WAYLAND_DISPLAY=mirufea "$@"; }

start_weston() { # BACKEND
    XDG_RUNTIME_DIR="$WORK/weston" weston --backend="$1" --socket=mirufea --width=800 --height=600 --idle-time=0 \
        >"$WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    HELPERS+=($WESTON_PID)
    poll 10 test -S "$WORK/weston/mirufea" || fail "weston ($1) did not start"
}

stop_weston() {
    end_all "$WESTON_PID"
    rm -f "$WORK/weston/mirufea" "$WORK/weston/mirufea.lock"
}

# No display at all, and a Wayland display that is not there: one line, status 1.
while IFS='|' read -r wayland words; do
    set +e
    env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK/weston" WAYLAND_DISPLAY="$wayland" "$MIRUFEA" 2>"$WORK/err"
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

# On sway: the set-up window takes the virtual pointer's clicks, and the
# lock covers both outputs and has the keyboard.
start_sway
# mode | the key | whether the key releases
while read -r mode releases; do
    sway_lock "$mode"
    for _ in 1 2; do
        sleep 0.5
        outputs_covered || fail "mode $mode: an output went bare ($OUTPUTS_BLACK)"
    done
    # A configure may have come a moment ago: its buffer is due within a frame or two.
    poll 2 configures_drawn || fail "mode $mode: $(configures_drawn)"
    key q
    if [ "$releases" = yes ]; then
        expect_exit 5 "mode $mode: Q"
    else
        keeps_running "mode $mode: Q"
        outputs_covered || fail "mode $mode: the lock went after Q"
        kill -TERM "$APP_PID"
        await_exit 5
    fi
done <<'CASES'
0 yes
1 no
CASES

# With a window open before the program (a terminal, on the second
# output): the lock covers both outputs and has the keyboard, and so again
# after a switch to another workspace and back (sway keeps the lock on its
# own workspace: no client can ask to be on every one), each of its windows
# having drawn itself after every configure; Q is ignored in
# click-only mode; a press on the planet where the screen shows it
# releases; then typing reaches a new terminal.
TERMINAL_ID=org.freedesktop.weston.wayland-terminal
lock_focused() { [ "$(sway_focused)" = "$LOCK_ID" ]; }
terminal_focused() { [ "$(sway_focused)" = $TERMINAL_ID ]; }
sway_ipc focus output HEADLESS-2 >/dev/null
start_as_user weston-terminal
HELPERS+=($STARTED)
poll 10 terminal_focused || fail "earlier window: the terminal did not come up with the keyboard"
sway_ipc focus output HEADLESS-1 >/dev/null
sway_lock 1
LOCK_ID=$PROGRAM_ID
poll 5 lock_focused || fail "earlier window: the lock has not the keyboard ($(sway_focused) has)"
sway_ipc workspace 3 >/dev/null
sway_ipc workspace 1 >/dev/null
poll 5 outputs_covered || fail "earlier window: an output is bare after a workspace switch and back"
poll 5 lock_focused || fail "earlier window: the lock has not the keyboard after a workspace switch and back"
poll 2 configures_drawn || fail "earlier window, after a workspace switch and back: $(configures_drawn)"
key q
keeps_running "earlier window: Q"
sway_release_by_planet 0 "earlier window"
printf '#!/bin/sh\nread line && echo "$line" >"%s"\n' "$WORK/home/typed" >"$WORK/home/typed.sh"
chmod 755 "$WORK/home/typed.sh"
start_as_user weston-terminal --shell="$WORK/home/typed.sh"
HELPERS+=($STARTED)
poll 10 terminal_focused || fail "earlier window: a new terminal did not get the keyboard after the release"
as_user wtype typed
key Return
poll 10 test -s "$WORK/home/typed" && [ "$(cat "$WORK/home/typed")" = typed ] ||
    fail "earlier window: typing did not reach a new terminal after the release"
echo PASS
