# Shared by the tests that run the program on the Wayland desktops most
# people use: mutter (GNOME's compositor) alone, GNOME's shell on it
# (gnome), and kwin (KDE's), each headless
# with two outputs of 800 x 600 side by side, as sway runs in lib_sway.sh,
# whose user, pointer pipe and screen checks these reuse. Each desktop has
# a session bus of its own; input and screenshots go through what each
# compositor offers its own tools:
#   mutter and gnome: mutter's remote-desktop and screen-cast sessions
#     over D-Bus, with PipeWire carrying the frames (wayland/mutter_input.py,
#     one process for all of it: mutter ties the sessions to the caller's
#     connection);
#   kwin: its fake-input protocol (wayland/kwin_input.c) and its
#     screenshot interface over D-Bus (wayland/kwin_shot.py), which it
#     offers only while it composes with OpenGL.
# Source it after lib.sh; call start_desktop first.
source "$(dirname "${BASH_SOURCE[0]}")/lib_sway.sh"
WAYLAND_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")/wayland" && pwd)
DESKTOP=
AS_USER+=(DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/xdg/bus")

# runnable mutter|gnome|kwin: whether that desktop and its tools are here;
# NOT_RUNNABLE says what is missing.
runnable() {
    local needs=(dbus-daemon gsettings python3 convert weston-terminal weston-simple-shm)
    case $1 in
    mutter) needs+=(mutter pipewire wireplumber gst-launch-1.0) ;;
    gnome) needs+=(gnome-shell pipewire wireplumber gst-launch-1.0) ;;
    kwin) needs+=(kwin_wayland "$WINDOW_TEST_TOOLS/kwin_input") ;;
    esac
    local need
    for need in "${needs[@]}"; do
        command -v "$need" >/dev/null || { NOT_RUNNABLE="$need is not installed"; return 1; }
    done
    /usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || { NOT_RUNNABLE="python3-dbus is not installed"; return 1; }
}

# start_desktop mutter|gnome|kwin [bare]: the compositor on its own session bus
# with SWAY_OUTPUTS outputs of SWAY_OUTPUT_WIDTH x SWAY_OUTPUT_HEIGHT side
# by side, and the input device; returns once both answer. Bare: the
# compositor alone, as a benchmark measures it (kwin composing as
# KWIN_COMPOSE says). DESKTOP_PID is the compositor's process id.
start_desktop() {
    DESKTOP=$1 DESKTOP_BARE=${2:-}
    SWAY_DISPLAY=desktop
    prepare_user
    trap 'stop_desktop; cleanup' EXIT
    start_as_user dbus-daemon --session --nofork --nopidfile --address="unix:path=$WORK/xdg/bus" 2>"$WORK/bus.log"
    DESKTOP_PIDS=("$STARTED")
    poll 10 test -S "$WORK/xdg/bus" || fail "no session bus for $DESKTOP"
    "start_$DESKTOP"
    DESKTOP_PID=${DESKTOP_PIDS[-1]}
    poll 20 test -S "$WORK/xdg/$SWAY_DISPLAY" || fail "$DESKTOP did not start: $(tail -3 "$WORK/$DESKTOP.log")"
    [ "$DESKTOP" != gnome ] || gnome_started
    [ -z "$DESKTOP_BARE" ] || return 0
    start_"$DESKTOP"_input
    poll 20 grep -q '^ready$' "$WORK/pointer.out" ||
        fail "no input device on $DESKTOP: $(tail -3 "$WORK/pointer.out" "$WORK/$DESKTOP.log")"
    poll 20 sway_outputs_ready || fail "$DESKTOP's outputs are not ${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT side by side: $(tail -2 "$WORK/pointer.out")"
    [ "$DESKTOP" != gnome ] || overview_closed
}

# mutter, with two workspaces that stay (mutter alone keeps them: making
# and dropping them as they fill is gnome-shell's), and PipeWire for its
# screen casts.
start_mutter() {
    as_user gsettings set org.gnome.mutter dynamic-workspaces false 2>>"$WORK/bus.log"
    as_user gsettings set org.gnome.desktop.wm.preferences num-workspaces 2 2>>"$WORK/bus.log"
    no_key_repeat
    [ -n "$DESKTOP_BARE" ] || start_pipewire
    local i monitors=() size=${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT
    for ((i = 0; i < SWAY_OUTPUTS; i++)); do monitors+=(--virtual-monitor "$size"); done
    start_as_user mutter --headless --wayland --no-x11 --wayland-display "$SWAY_DISPLAY" "${monitors[@]}" \
        >"$WORK/mutter.log" 2>&1
    DESKTOP_PIDS+=("$STARTED")
}

# no_key_repeat: a key held does not repeat. The tests only tap keys, but
# on a loaded machine a tap's release may reach the compositor half a
# second after its press, and the terminal typed into would take the
# letter twice.
no_key_repeat() {
    as_user gsettings set org.gnome.desktop.peripherals.keyboard repeat false 2>>"$WORK/bus.log"
}

# start_pipewire: PipeWire and its session manager, for mutter's screen casts.
start_pipewire() {
    start_as_user pipewire >"$WORK/pipewire.log" 2>&1
    DESKTOP_PIDS+=("$STARTED")
    poll 10 test -S "$WORK/xdg/pipewire-0" || fail "PipeWire did not start"
    start_as_user wireplumber >"$WORK/wireplumber.log" 2>&1
    DESKTOP_PIDS+=("$STARTED")
}

# GNOME's shell as its users have it, but that it never blanks or locks
# the screen of its own while a test runs, and shows no notification
# banners: with no display manager here it tells at its start that it
# cannot lock the screen, in a banner over the top of the first window.
# It needs a system bus: one of its own, with none of the services it
# looks for there.
start_gnome() {
    as_user gsettings set org.gnome.desktop.session idle-delay 0 2>>"$WORK/bus.log"
    as_user gsettings set org.gnome.desktop.screensaver lock-enabled false 2>>"$WORK/bus.log"
    as_user gsettings set org.gnome.desktop.notifications show-banners false 2>>"$WORK/bus.log"
    no_key_repeat
    [ "$(as_user gsettings get org.gnome.desktop.session idle-delay)" = "uint32 0" ] ||
        fail "gnome: the idle delay could not be turned off (no dconf?)"
    start_as_user dbus-daemon --session --nofork --nopidfile --address="unix:path=$WORK/xdg/system_bus" \
        2>>"$WORK/bus.log"
    DESKTOP_PIDS+=("$STARTED")
    poll 10 test -S "$WORK/xdg/system_bus" || fail "no system bus for gnome"
    [ -n "$DESKTOP_BARE" ] || start_pipewire
    local i monitors=() size=${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT
    for ((i = 0; i < SWAY_OUTPUTS; i++)); do monitors+=(--virtual-monitor "$size"); done
    start_as_user env DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/xdg/system_bus" \
        gnome-shell --headless --wayland --no-x11 --wayland-display "$SWAY_DISPLAY" "${monitors[@]}" \
        >"$WORK/gnome.log" 2>&1
    DESKTOP_PIDS+=("$STARTED")
}

# gnome_started: returns once the shell says its start is complete: it
# then shows its overview, as after a login.
gnome_started() {
    poll 30 grep -q 'GNOME Shell started' "$WORK/gnome.log" || fail "gnome did not start: $(tail -3 "$WORK/gnome.log")"
    poll 5 overview_is true || fail "gnome did not show its overview after its start"
}

# overview_closed: the user closes the overview the shell opened at its
# start (a tap of Super, as a user does).
overview_closed() {
    key Super_L
    poll 10 overview_is false || fail "a tap of Super did not close gnome's overview"
}

# overview_is true|false: whether the shell says its overview is shown (true) or not.
overview_is() {
    [ "$(as_user dbus-send --session --print-reply=literal --dest=org.gnome.Shell /org/gnome/Shell \
        org.freedesktop.DBus.Properties.Get string:org.gnome.Shell string:OverviewActive 2>/dev/null |
        awk '{ print $NF }')" = "$1" ]
}

# start_mutter_input [shell]: the input device and screenshots, through a
# screen cast of each output (mutter calls them Meta-0, Meta-1, ...); with
# shell, screenshots by the shell. The shell's input is mutter's.
start_gnome_input() { start_mutter_input shell; }
start_mutter_input() {
    local i outputs=()
    for ((i = 0; i < SWAY_OUTPUTS; i++)); do
        outputs+=("Meta-$i=${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT+$((i * SWAY_OUTPUT_WIDTH))+0")
    done
    start_pointer python3 "$WAYLAND_TOOLS/mutter_input.py" "$(IFS=,; echo "${outputs[*]}")" "$@"
}

# kwin, from a copy of its own (the installed file carries a capability
# that this kind of machine refuses to grant; the copy must keep the name),
# with two virtual desktops and its shortcuts.
start_kwin() {
    mkdir -p "$WORK/kwin" "$WORK/home/.config"
    install -m 755 "$(command -v kwin_wayland)" "$WORK/kwin/kwin_wayland"
    printf '[Desktops]\nNumber=2\nRows=1\n' >"$WORK/home/.config/kwinrc"
    chown -R nobody:nogroup "$WORK/home/.config"
    start_as_user env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        ${KWIN_COMPOSE:+KWIN_COMPOSE=$KWIN_COMPOSE} XDG_CONFIG_HOME="$WORK/home/.config" "$WORK/kwin/kwin_wayland" \
        --virtual --width "$SWAY_OUTPUT_WIDTH" --height "$SWAY_OUTPUT_HEIGHT" --output-count "$SWAY_OUTPUTS" \
        --socket "$SWAY_DISPLAY" --no-lockscreen --no-kactivities >"$WORK/kwin.log" 2>&1
    DESKTOP_PIDS+=("$STARTED")
}

# start_kwin_input: the input device.
start_kwin_input() {
    start_pointer sh -c 'echo ready && exec "$0"' "$WINDOW_TEST_TOOLS/kwin_input"
}

# stop_desktop: ends the input device, the compositor and what runs beside
# it, by their ids, last started first.
stop_desktop() {
    [ "$BASHPID" = "$$" ] || return 0 # see cleanup in lib.sh
    { exec 7>&-; } 2>/dev/null || true
    [ -n "$DESKTOP" ] || return 0
    end_all $SWAY_POINTER_PID
    local i
    for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do end_all "${DESKTOP_PIDS[i]}"; done
    rm -f "$WORK/xdg/$SWAY_DISPLAY" "$WORK/xdg/$SWAY_DISPLAY.lock" "$WORK/xdg/bus" "$WORK/pointer" "$WORK/pointer.out"
    DESKTOP=
}

# The screen checks of lib_sway.sh read their screenshots here (taken
# where nobody may write); sway's own while no desktop of these runs.
sway_screenshot() {
    case $DESKTOP in
    mutter | gnome) pointer "shot $WORK/home/shot.png" ;;
    kwin) as_user python3 "$WAYLAND_TOOLS/kwin_shot.py" "$WORK/home/shot.png" ;;
    *) as_user grim "$WORK/home/shot.png" ;;
    esac && mv "$WORK/home/shot.png" "$1"
}

# on_second_workspace: whether the second workspace is shown: mutter's
# background there, where the lock covers the first (with the shell, its
# black top bar above the background); kwin, which has none, says so over
# D-Bus.
on_second_workspace() {
    if [ "$DESKTOP" = mutter ]; then
        sway_screenshot "$WORK/screen.png" && [ "$(count_colour "$WORK/screen.png" 0,0,0)" -lt 1000 ]
    elif [ "$DESKTOP" = gnome ]; then
        output_shot 0 "$WORK/screen.png" &&
            [ "$(count_colour "$WORK/screen.png" 0,0,0)" -lt $((SWAY_OUTPUT_WIDTH * SWAY_OUTPUT_HEIGHT / 10)) ]
    else
        [ "$(as_user dbus-send --session --print-reply=literal --dest=org.kde.KWin /KWin org.kde.KWin.currentDesktop |
            awk '{ print $NF }')" = 2 ]
    fi
}

# key NAME: one key tap on the session's keyboard (the input device has both).
key() { pointer "key $1"; }

# output_shot N FILE: output N (from 0) alone.
output_shot() {
    sway_screenshot "$WORK/desktop.png" &&
        convert "$WORK/desktop.png" -crop "${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT+$(($1 * SWAY_OUTPUT_WIDTH))+0" +repage "$2"
}

# pictures_on_output N: whether a shot of output N shows the planet or the
# airliner whole; SEEN says which.
pictures_on_output() {
    output_shot "$1" "$WORK/output.png" || return 1
    SEEN=
    [ -n "$(planet_at "$WORK/output.png")" ] && SEEN+=" planet"
    [ -n "$(airliner_at "$WORK/output.png")" ] && SEEN+=" airliner"
    [ -n "$SEEN" ]
}

# lock_on_desktop MODE: the set-up window's Select, the option, OK, once
# the window stands where two shots in a row show it (the shell shows a
# new window growing into place).
lock_on_desktop() {
    poll 20 setup_settled || fail "$CASE: no set-up window standing still"
    sway_click_at 700 2220
    poll 10 options_on_sway || fail "$CASE: Select did not show the options"
    sway_click_at 2200 $(($1 == 0 ? 2340 : 2820))
    sway_click_at 700 2700
}

setup_settled() {
    sway_setup_origin || return 1
    local was="$X $Y"
    sway_setup_origin && [ "$X $Y" = "$was" ]
}

# program_windows: how many windows of the program the compositor has (of
# the WAYLAND_DEBUG log in $WORK/stderr: its toplevels made and not
# destroyed).
program_windows() {
    awk '/-> xdg_surface@[0-9]+\.get_toplevel\(/ { match($0, /xdg_toplevel@[0-9]+/); live[substr($0, RSTART, RLENGTH)] = 1 }
        /-> xdg_toplevel@[0-9]+\.destroy\(/ { match($0, /xdg_toplevel@[0-9]+/); delete live[substr($0, RSTART, RLENGTH)] }
        END { n = 0; for (t in live) n++; print n }' "$WORK/stderr"
}

# press_planet_frozen DY: one press DY pixels below the planet's middle as
# the first output shows it (0: on it). The program is held still
# (SIGSTOP) from the look to the press, so that the press meets the frame
# the look saw: a screenshot here takes longer than the planet takes to
# cross its own width. The press then waits for the program as a press on
# a busy machine would. The planet lies whole on the first output in
# about half the frames, and a shot through the compositor may take a
# second or more on a loaded machine (kwin renders it with OpenGL in
# software): fails, saying how many shots it took, when none of 30 s
# showed the planet whole.
press_planet_frozen() {
    local deadline=$((SECONDS + 30)) at x y
    SHOTS=0
    while [ $SECONDS -lt $deadline ]; do
        SHOTS=$((SHOTS + 1))
        kill -STOP "$APP_PID"
        # A shot where the point would lie off the output cannot count.
        if output_shot 0 "$WORK/frozen.png" && at=$(planet_at "$WORK/frozen.png") && [ -n "$at" ] &&
            read -r x y <<<"$at" && [ $((y + 16 + $1)) -lt "$SWAY_OUTPUT_HEIGHT" ]; then
            pointer "move $((x + 16)) $((y + 16 + $1))"
            pointer click
            PRESSED="pressed at $((x + 16)),$((y + 16 + $1)); the planet shown at $x,$y"
            kill -CONT "$APP_PID"
            return 0
        fi
        kill -CONT "$APP_PID"
        sleep 0.1
    done
    return 1
}
