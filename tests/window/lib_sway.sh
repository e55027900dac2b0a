# Shared by the tests that run the program on a Wayland desktop: sway with
# its headless back end and two outputs side by side, input through the
# compositor's own virtual devices (wl_pointer here, wtype for keys) and
# screenshots by grim. Source it after lib.sh; call start_sway first.
#
# sway refuses to run as root, so the compositor, the program and every
# tool run as the unprivileged user nobody, in a runtime folder of their
# own. They are ended by their process ids, never by name: other tests may
# run the same programs beside this one.

SWAY_OUTPUT_WIDTH=800 SWAY_OUTPUT_HEIGHT=600 SWAY_OUTPUTS=2
SWAY_SCALE=1 # each output's scale: its pixels per point (sizes here are pixels)
SWAY_OPTIONS=(-D noscanout) # see start_sway
# headless: sway's own headless outputs, which present no frame (sway 1.7
# discards every presentation feedback of theirs); x11: sway's outputs are
# windows on an Xvfb of their own, whose Present extension says when each
# frame was shown, on the steady clock, as sway then tells its own clients
# (on a headless weston instead, sway passed weston's times on as steady
# clock ones, while weston's are on the raw one, here 150 ms apart).
# Output names: SWAY_OUTPUT_NAME-N.
SWAY_BACKEND=headless
SWAY_OUTPUT_NAME=HEADLESS
SWAY_PARENT_PID=
SWAY_PID=
SWAY_KEYBOARD_PID=
SWAY_DISPLAY=
SWAY_PRESSED= # "X Y" of sway_press_planet's last press
COVER_SHOTS=0 # shots outputs_covered took since sway_lock pressed OK

# as_user COMMAND...: COMMAND as nobody, on the sway session, with nothing
# else of the test's environment.
as_user() { "${AS_USER[@]}" WAYLAND_DISPLAY="$SWAY_DISPLAY" "$@"; }
AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env -i PATH=/usr/bin:/bin HOME="$WORK/home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$WORK/xdg")

# start_as_user COMMAND...: COMMAND as as_user runs it, in the background;
# STARTED is its process id (setpriv and env exec, so it is the command's).
start_as_user() {
    "${AS_USER[@]}" WAYLAND_DISPLAY="$SWAY_DISPLAY" "$@" &
    STARTED=$!
}

# prepare_user: nobody's home and runtime folder, and the program file
# copied where nobody can run it (once: compositors may follow each other).
prepare_user() {
    [ ! -d "$WORK/xdg" ] || return 0
    chmod 755 "$WORK"
    mkdir -m 700 "$WORK/xdg" "$WORK/home"
    chown nobody:nogroup "$WORK/xdg" "$WORK/home"
    install -m 755 "$MIRUFEA" "$WORK/mirufea"
    MIRUFEA=$WORK/mirufea
}

# start_sway: sway on two headless outputs of 800 x 600 at 0,0 and 800,0
# (at SWAY_SCALE, the second one's place in points) over a grey desktop.
# The program file is copied where nobody can run it. It may run again
# after stop_sway.
# sway composes every frame (SWAY_OPTIONS: -D noscanout): when it hands a full-screen
# window's buffer to an output as it is (direct scan-out), sway 1.7 keeps
# no account of that buffer's damage, and a screenshot, which sway renders
# itself, then shows the output as it was before the window (on a loaded
# machine the second output was still grey 3 s after OK in 8 runs of 80,
# 7 of them 13 s later, while the window drew it black after each
# configure; in none of 56 without direct scan-out).
start_sway() {
    prepare_user
    rm -f "$WORK"/xdg/wayland-* "$WORK"/xdg/sway-ipc.* "$WORK/pointer"
    local backend=(WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=$SWAY_OUTPUTS)
    SWAY_OUTPUT_NAME=HEADLESS
    if [ "$SWAY_BACKEND" = x11 ]; then
        local display=90
        while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
        backend=(WLR_BACKENDS=x11 WLR_X11_OUTPUTS=$SWAY_OUTPUTS DISPLAY=:$display)
        SWAY_OUTPUT_NAME=X11
        Xvfb :$display -screen 0 $((SWAY_OUTPUT_WIDTH * SWAY_OUTPUTS + 100))x$((SWAY_OUTPUT_HEIGHT + 100))x24 -noreset -ac \
            >"$WORK/xvfb.log" 2>&1 &
        SWAY_PARENT_PID=$!
        poll 10 test -S /tmp/.X11-unix/X$display || fail "no Xvfb for sway: $(tail -2 "$WORK/xvfb.log")"
    fi
    cat >"$WORK/sway.conf" <<EOF
xwayland disable
output $SWAY_OUTPUT_NAME-1 mode ${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT position 0 0 scale $SWAY_SCALE
output $SWAY_OUTPUT_NAME-2 mode ${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT position $((SWAY_OUTPUT_WIDTH / SWAY_SCALE)) 0 scale $SWAY_SCALE
EOF
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/xdg" \
        "${backend[@]}" WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway "${SWAY_OPTIONS[@]}" -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
    SWAY_PID=$!
    poll 10 sway_socket || fail "sway did not start: $(tail -3 "$WORK/sway.log")"
    poll 10 sway_outputs_ready || fail "sway's outputs are not 800 x 600 side by side"
    # A keyboard for the whole session, as a desktop has: the seat keeps
    # it, so a window that comes up gets the keyboard at once.
    start_as_user wtype -s 86400000
    SWAY_KEYBOARD_PID=$STARTED
    # The pointer: a virtual device.
    start_pointer "$WINDOW_TEST_TOOLS/wl_pointer" $((SWAY_OUTPUT_WIDTH * SWAY_OUTPUTS)) "$SWAY_OUTPUT_HEIGHT"
    trap 'stop_sway; cleanup' EXIT
}

# start_pointer COMMAND...: the session's input device: COMMAND as nobody,
# driven through a pipe by pointer (opened for reading and writing, so that
# neither end waits for the other).
start_pointer() {
    mkfifo "$WORK/pointer"
    exec 7<>"$WORK/pointer"
    "${AS_USER[@]}" WAYLAND_DISPLAY="$SWAY_DISPLAY" "$@" <"$WORK/pointer" >"$WORK/pointer.out" &
    SWAY_POINTER_PID=$!
    SWAY_POINTER_LINES=0
}

# sway_socket: sets SWAY_DISPLAY to the name of sway's socket, once it is there.
sway_socket() {
    local socket
    for socket in "$WORK"/xdg/wayland-*; do
        [ -S "$socket" ] || continue
        SWAY_DISPLAY=${socket##*/}
        return 0
    done
    return 1
}

# sway_outputs_ready: whether a screenshot spans both outputs.
sway_outputs_ready() {
    sway_screenshot "$WORK/screen.png" 2>/dev/null || return 1
    [ "$(convert "$WORK/screen.png" -format "%wx%h" info:)" = "$((SWAY_OUTPUT_WIDTH * SWAY_OUTPUTS))x$SWAY_OUTPUT_HEIGHT" ]
}

# stop_sway: ends the tools and sway, by their ids.
stop_sway() {
    [ "$BASHPID" = "$$" ] || return 0 # see cleanup in lib.sh
    { exec 7>&-; } 2>/dev/null || true
    [ -n "$SWAY_PID" ] || return 0
    end_all $SWAY_KEYBOARD_PID $SWAY_POINTER_PID "$SWAY_PID" $SWAY_PARENT_PID
    SWAY_PID= SWAY_PARENT_PID=
}

# pointer COMMAND: "move X Y", "press", "release" or "click" on the virtual
# pointer; returns once the compositor has taken it.
pointer() {
    echo "$1" >&7
    SWAY_POINTER_LINES=$((SWAY_POINTER_LINES + 1))
    poll 5 pointer_answered || fail "the virtual pointer did not answer '$1'"
}
pointer_answered() { [ "$(grep -c '^ok$' "$WORK/pointer.out")" -ge "$SWAY_POINTER_LINES" ]; }

# sway_screenshot FILE: both outputs.
sway_screenshot() { as_user grim - >"$1"; }

# sway_setup_origin: sets X and Y to the set-up window's client area,
# found by its green (sway tiles the window, so its size is sway's).
sway_setup_origin() {
    local box
    sway_screenshot "$WORK/screen.png" || return 1
    box=$(convert "$WORK/screen.png" -fill black +opaque "rgb(192,255,192)" -format "%@" info: 2>/dev/null) || return 1
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 400 ] || return 1
    X=${BASH_REMATCH[3]} Y=${BASH_REMATCH[4]}
}

# sway_click_at XTWIPS YTWIPS: a click on the set-up window (see sway_setup_origin).
sway_click_at() {
    pointer "move $((X + $1 * SWAY_SCALE / 15)) $((Y + $2 * SWAY_SCALE / 15))"
    pointer click
}

# outputs_covered: whether every output is at least 98 % black;
# OUTPUTS_BLACK says how black each was.
outputs_covered() {
    local i black covered=0
    OUTPUTS_BLACK="no screenshot"
    COVER_SHOTS=$((COVER_SHOTS + 1))
    sway_screenshot "$WORK/screen.png" || return 1
    OUTPUTS_BLACK="black:"
    for ((i = 0; i < SWAY_OUTPUTS; i++)); do
        black=$(convert "$WORK/screen.png" -crop "${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT+$((i * SWAY_OUTPUT_WIDTH))+0" \
            +repage -fill white +opaque black -format "%[fx:1-mean]" info:)
        OUTPUTS_BLACK+=" $black"
        awk -v b="$black" 'BEGIN { exit !(b >= 0.98) }' || covered=1
    done
    return $covered
}

# key NAME: one key press and release on the keyboard, as wtype names keys.
key() { as_user wtype -k "$1"; }

# options_on_sway: whether the key-mode option shows (its pink, where the
# set-up window's green was).
options_on_sway() {
    sway_screenshot "$WORK/screen.png" || return 1
    local s=$SWAY_SCALE
    convert "$WORK/screen.png" -crop "$((1695 * s / 15))x$((375 * s / 15))+$((X + 1560 * s / 15))+$((Y + 2160 * s / 15))" +repage \
        "$WORK/options.png"
    [ "$(count_colour "$WORK/options.png" 192,255,192)" -lt $((1695 * s / 15 * 375 * s / 15 / 3)) ]
}

# sway_ipc COMMAND...: swaymsg on the test's sway.
sway_ipc() { as_user env SWAYSOCK="$(echo "$WORK"/xdg/sway-ipc.*.sock)" swaymsg "$@"; }

# sway_focused: the app_id (or, without one, the name) of the window that
# has the keyboard.
sway_focused() {
    sway_ipc -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("focused") and n.get("type") in ("con", "floating_con"):
        print(n.get("app_id") or n.get("name")); return True
    return any(walk(c) for c in n.get("nodes", []) + n.get("floating_nodes", []))
walk(json.load(sys.stdin))'
}

# sway_press_planet [OUTPUT [BESIDE]]: presses once on the planet where a
# screenshot of the output (0, the first, unless given) shows it, or BESIDE
# pixels below its middle (above it where that is off the output), at
# once; fails when no shot of 5 s shows it whole.
sway_press_planet() {
    local deadline=$((SECONDS + 5)) left=$((${1:-0} * SWAY_OUTPUT_WIDTH)) beside=${2:-0} s=$SWAY_SCALE at x y
    while [ $SECONDS -lt $deadline ]; do
        # grim takes the region in points, and shoots it in pixels.
        if at=$(as_user grim -t ppm -g "$((left / s)),0 $((SWAY_OUTPUT_WIDTH / s))x$((SWAY_OUTPUT_HEIGHT / s))" - |
            "$WINDOW_TEST_TOOLS/ppm_planet"); then
            read -r x y <<<"$at"
            [ $((y + beside)) -lt "$SWAY_OUTPUT_HEIGHT" ] || beside=$((-beside))
            printf 'move %d %d\nclick\n' $((left + x)) $((y + beside)) >&7
            SWAY_PRESSED="$((left + x)) $((y + beside))"
            SWAY_POINTER_LINES=$((SWAY_POINTER_LINES + 2))
            poll 5 pointer_answered || fail "the virtual pointer did not answer"
            return 0
        fi
    done
    return 1
}

# sway_lock MODE: starts the program (APP_PID; WAYLAND_DEBUG's log in
# $WORK/stderr) and clicks its way to the lock in MODE (0 key mode, 1
# click only); returns once every output is covered, fails after 3 s.
# PROGRAM_ID: the name sway_focused gives the program's windows.
sway_lock() {
    start_as_user WAYLAND_DEBUG=1 "$MIRUFEA" 2>"$WORK/stderr"
    APP_PID=$STARTED
    poll 20 sway_setup_origin || fail "mode $1: no set-up window on sway"
    PROGRAM_ID=$(sway_focused)
    sway_click_at 700 2220
    poll 10 options_on_sway || fail "mode $1: Select did not show the options"
    sway_click_at 2200 $(($1 == 0 ? 2340 : 2820))
    local ok
    ok=$(now_us) COVER_SHOTS=0
    sway_click_at 700 2700
    # A frame or two on an idle machine; a loaded one (two cores, load 10)
    # took over a second in 2 runs of 10. With four such tests and two busy
    # loops on two cores, the program answered OK within 40 ms, but shots
    # showed the outputs covered only 0.4 to 3.9 s after it, and once both
    # still bare at 3 s: each shot and its measuring take a few hundred
    # milliseconds there, up to 2 s at load 19.
    poll 10 outputs_covered || fail "mode $1: an output is bare 10 s after OK ($OUTPUTS_BLACK, $COVER_SHOTS shots)"
    echo "mode $1: covered $((($(now_us) - ok) / 1000)) ms after OK, at shot $COVER_SHOTS"
}

# sway_release_by_planet OUTPUT WHAT: one press on the planet where a shot
# of the output shows it (see sway_press_planet); the program must end
# with status 0 within 2 s. A second press is made only where a shot taken
# as the press was answered no longer shows the planet under the press
# point (it had drifted off it, or the airliner lay over it): the frame
# on the screen at the press may no longer have been the one aimed at.
# Says which press released.
sway_release_by_planet() {
    local output=$1 what=$2 press after
    for press in 1 2; do
        sway_press_planet "$output" || fail "$what: no shot of output $((output + 1)) showed the planet whole"
        after=$(sway_planet_under_press "$output")
        await_exit 2
        [ "$EXIT_STATUS" = running ] || break
        [ "$press" = 1 ] && [ "$after" != under ] || break
        echo "$what: press 1 on the planet did not count; as it was answered, $after"
    done
    [ "$EXIT_STATUS" = 0 ] || fail "$what: press $press on the planet as shown gave status $EXIT_STATUS${after:+ (as it was answered, $after)}"
    echo "$what: released by press $press on the planet"
}

# sway_planet_under_press OUTPUT: "under" when a shot of the output shows
# the planet's outline whole around the last press point; otherwise where
# the shot shows it.
sway_planet_under_press() {
    local left=$(($1 * SWAY_OUTPUT_WIDTH)) s=$SWAY_SCALE at x y px py
    read -r px py <<<"$SWAY_PRESSED"
    if ! at=$(as_user grim -t ppm -g "$((left / s)),0 $((SWAY_OUTPUT_WIDTH / s))x$((SWAY_OUTPUT_HEIGHT / s))" - |
        "$WINDOW_TEST_TOOLS/ppm_planet"); then
        echo "no shot showed the planet whole (the airliner over it, or at an edge)"
        return 0
    fi
    read -r x y <<<"$at"
    # Within the outline's half width (12 points) of its middle.
    if [ $(((x + left - px) ** 2 + (y - py) ** 2)) -le $((10 * s * 10 * s)) ]; then
        echo under
    else
        echo "the planet's middle was at $((left + x)),$y, the press at $px,$py"
    fi
}

# sway_windows_of_program OUTPUT: how many of the program's windows sway
# shows on the output (all outputs when none is given).
sway_windows_of_program() {
    sway_ipc -t get_tree | python3 -c '
import json, sys
want, output = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None
def walk(n, on):
    if n.get("type") == "output": on = n.get("name")
    here = n.get("type") in ("con", "floating_con") and (n.get("app_id") or n.get("name")) == want
    return int(here and (output is None or on == output)) + sum(walk(c, on) for c in n.get("nodes", []) + n.get("floating_nodes", []))
print(walk(json.load(sys.stdin), None))' "$PROGRAM_ID" "$@"
}

# sway_add_output: one headless output more, of the others' size, to
# the right of them; SWAY_ADDED is its name.
sway_add_output() {
    local before
    before=$(sway_ipc -t get_outputs | python3 -c 'import json, sys; print(" ".join(o["name"] for o in json.load(sys.stdin)))')
    sway_ipc create_output >/dev/null
    SWAY_ADDED=$(sway_ipc -t get_outputs | python3 -c '
import json, sys
before = sys.argv[1].split()
print(" ".join(o["name"] for o in json.load(sys.stdin) if o["name"] not in before))' "$before")
    [ -n "$SWAY_ADDED" ] || fail "sway made no output"
    sway_ipc output "$SWAY_ADDED" mode "${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT" position $((SWAY_OUTPUTS * SWAY_OUTPUT_WIDTH / SWAY_SCALE)) 0 >/dev/null
}

# sway_output_active NAME: whether sway shows the output.
sway_output_active() {
    sway_ipc -t get_outputs | python3 -c '
import json, sys
sys.exit(not any(o["name"] == sys.argv[1] and o["active"] for o in json.load(sys.stdin)))' "$1"
}

# sway_pointer_across COUNT: the virtual pointer made again for a layout
# of COUNT outputs (its coordinates are fractions of the layout's width).
sway_pointer_across() {
    exec 7>&-
    end_all "$SWAY_POINTER_PID"
    exec 7<>"$WORK/pointer"
    : >"$WORK/pointer.out"
    "${AS_USER[@]}" WAYLAND_DISPLAY="$SWAY_DISPLAY" "$WINDOW_TEST_TOOLS/wl_pointer" \
        $((SWAY_OUTPUT_WIDTH * $1)) "$SWAY_OUTPUT_HEIGHT" <"$WORK/pointer" >"$WORK/pointer.out" &
    SWAY_POINTER_PID=$!
    SWAY_POINTER_LINES=0
}
