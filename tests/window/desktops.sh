# The lock holds on every desktop: under each X window manager of the
# table (with its panel or dock and notification daemon, as users run
# them), on one monitor and on two, with and without an
# earlier window (a terminal opened before the program and left open),
# after each of: the lock shown, a later window coming and going, the
# panel restarted (one monitor, no earlier window), the panel started only
# then (one monitor, an earlier window), a notification (two monitors), "show
# desktop", a switch to another workspace and back, Alt+Tab (where the
# window manager has it; with an earlier window, that window then has the
# keyboard, and typing "exit" there ends it), every monitor is black
# but for the pictures, no window lies above the lock and the lock has the
# keyboard (every window shown above it named in the failure). Then, in key mode, Q ends the program with status 0; in
# click-only mode Q does nothing, a press just beside the planet as the
# screen shows it does nothing, and a press on the planet where the
# screen shows it ends the program. After the end, typing reaches a new
# terminal. (Wayland, sway with two outputs: wayland.sh.) Runs the rows
# named on the command line, or every row.
source "$(dirname "$0")/lib.sh"

# name | what starts the window manager (with its own bar, where it has
# one; $WORK is the test's folder) | the panel or dock users run beside it
# | what marks the panel or bar among the windows windows_above lists (an
# extended regular expression) | what restarts it while the lock runs
# (none: the panel is ended and started again) | the notification daemon.
# xmonad, in its built-in settings, announces itself nowhere and
# has no "show desktop"; its workspaces change by Alt+2 and Alt+1. marco
# runs with its compositor, which shows the lock's frames a few frames
# late. kwin runs without its compositor, which under Xvfb takes much of
# a core and slowed its rows into time-outs. xfwm4 runs without its compositor, which paints the background
# itself, so that the desktop's colour shows wherever the lock does not
# cover; metacity, kwin, mutter and marco keep the root window black (or
# their own) whatever is set, so there an
# uncovered place shows black too, and only the focus and the lock's own
# window prove it there. The panels and notification daemons share the
# desktop's session bus, where the test reaches them.
desktops() {
    cat <<'TABLE'
openbox|openbox --sm-disable|tint2|class=Tint2 ||dunst
xfwm4|dbus-run-session xfwm4 --compositor=off|xfce4-panel|class=Xfce4-panel .*reserves-edge||/usr/lib/x86_64-linux-gnu/xfce4/notifyd/xfce4-notifyd
metacity|metacity|lxqt-panel|class=lxqt-panel ||
i3|i3 -c "$WORK/i3.conf"||class=i3bar ||dunst
awesome|awesome||class=awesome .*type=DOCK||
fluxbox|PATH="$WORK/bin:$PATH" fluxbox||x1[0-9]\+0\+5[0-9][0-9] .*override-redirect||
icewm|icewm||class=TaskBar ||
jwm|jwm||type=DOCK override-redirect|jwm -restart|
kwin|KWIN_COMPOSE=N dbus-run-session kwin_x11||||
mutter|dbus-run-session mutter --x11|plank|class=Plank ||
xmonad|xmonad||||
herbstluftwm|herbstluftwm --autostart /etc/xdg/herbstluftwm/autostart||||
marco|dbus-run-session marco --composite|mate-panel|class=Mate-panel .*reserves-edge|mate-panel --replace|
TABLE
}

# monitors COUNT: that many 800 x 600 monitors side by side.
MONITORS=()
monitors() {
    local i
    MONITORS=()
    for ((i = 0; i < $1; i++)); do
        xrandr --setmonitor "M$i" "800/211x600/159+$((800 * i))+0" "$([ "$i" = 0 ] && echo screen || echo none)" >/dev/null
        MONITORS+=("800x600+$((800 * i))+0")
    done
}

# spans_desktop: the lock window is mapped over every monitor, whole (no
# place left open), and no window on screen lies above it.
spans_desktop() {
    xwininfo -id "$LOCK" >"$WORK/lock.info" 2>/dev/null || return 1
    grep -q "Map State: IsViewable" "$WORK/lock.info" &&
        [ "$(awk '/Absolute upper-left [XY]:|Width:|Height:/ { printf "%s ", $NF }' "$WORK/lock.info")" = "0 0 $((800 * ${#MONITORS[@]})) 600 " ] || return 1
    "$WINDOW_TEST_TOOLS/windows_above" "$LOCK" >/dev/null
}

# window_shown ID: whether the screen shows the window ID rather than the
# lock's black (at most half of its client area black).
window_shown() {
    local x y w h
    read -r x y <<<"$(window_origin "$1")"
    read -r w h <<<"$(xwininfo -id "$1" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')"
    screenshot "$WORK/screen.png" || return 1
    convert "$WORK/screen.png" -crop "${w}x$h+$x+$y" +repage "$WORK/window.png"
    [ "$(count_colour "$WORK/window.png" 0,0,0)" -le $((w * h / 2)) ]
}

# above_lock: every window shown above the lock, for a failure's message.
above_lock() { "$WINDOW_TEST_TOOLS/windows_above" "$LOCK" || true; }

desktop_coloured() {
    xsetroot -solid '#4060a0' && screenshot "$WORK/screen.png" && [ "$(pixel "$WORK/screen.png" 400 300)" = 64,96,160 ]
}

# covered: every monitor at least 98 % black.
covered() {
    local m
    screenshot "$WORK/screen.png" || return 1
    for m in "${MONITORS[@]}"; do
        convert "$WORK/screen.png" -crop "$m" +repage "$WORK/monitor.png"
        [ "$(count_colour "$WORK/monitor.png" 0,0,0)" -ge $((800 * 600 * 98 / 100)) ] || return 1
    done
}

# holds WHEN: the lock is whole and has the keyboard focus.
holds() {
    if poll 0.3 ended; then
        await_exit 1
        fail "$CASE, $1: the program ended with status $EXIT_STATUS: $(tail -2 "$WORK/stderr")"
    fi
    poll 10 covered || fail "$CASE, $1: a monitor is not covered; above the lock, top first:"$'\n'"$(above_lock)"
    poll 10 spans_desktop || fail "$CASE, $1: the lock window is not shown over the whole desktop; above it, top first:"$'\n'"$(above_lock)"
    poll 10 has_focus "$LOCK" || fail "$CASE, $1: the lock has not the keyboard focus"
}

# The window managers whose Alt+Tab, in the settings they start with
# here, switches to another window (jwm, herbstluftwm and fluxbox bind it
# but keep the keyboard where it is beside the lock).
ALT_TAB=" openbox xfwm4 metacity icewm kwin mutter xmonad marco "

# alt_tab: as a user does: Alt held while Tab goes down and up, and let go
# once the switcher is up (a window manager that takes the keyboard after
# Alt was let go, as a loaded one may, waits for its release for ever).
alt_tab() { xdotool keydown alt key Tab sleep 1 keyup alt; }

# window_gone ID: whether the window no longer exists.
window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }

# to_workspace N: shows workspace N (from 0).
to_workspace() {
    if [ "$WM" = xmonad ]; then xdotool key "alt+$(($1 + 1))"; else wmctrl -s "$1"; fi
}

# wm_ready: the window manager runs (and, where it does, announces itself).
wm_ready() {
    case $WM in
    xmonad) "$WINDOW_TEST_TOOLS/wm_running" ;;
    # Its start-up script runs after it announces itself: it makes the nine
    # workspaces, then sets borders and titles that move every window (a
    # click read against the old place lands beside its aim).
    herbstluftwm) wmctrl -m >/dev/null 2>&1 && [ "$(herbstclient get_attr tags.count 2>/dev/null)" = 9 ] && ! start_up_script_runs ;;
    *) wmctrl -m >/dev/null 2>&1 ;;
    esac
}

# start_up_script_runs: whether the window manager of this row still runs
# a script it started (it is the leader of the row's process group).
start_up_script_runs() {
    local wm
    wm=$(pgrep -g "${GROUPS_STARTED[-1]}" -x "$WM") && pgrep -P "$wm" >/dev/null
}

# terminal TITLE [COMMAND...]: a terminal of that title; sets TERMINAL to
# its window once it is shown and has the keyboard.
terminal() {
    local title=$1
    shift
    xterm -T "$title" -geometry 60x10+40+40 ${1:+-e "$@"} >/dev/null 2>&1 &
    HELPERS+=($!)
    TERMINAL=$(wait_for_window "^$title\$") || fail "$CASE: the terminal \"$title\" did not appear"
    # jwm, after a workspace switch with the lock up, leaves a new window
    # unfocused until it is clicked, as a user then would.
    if ! poll 3 has_focus "$TERMINAL" && [ "$WM" = jwm ]; then
        click_twips "$TERMINAL" 300 300
    fi
    poll 10 has_focus "$TERMINAL" || fail "$CASE: the terminal \"$title\" has not the keyboard"
}

# shown_window PATTERN: the id of the first shown window (top first) whose
# line of windows_above matches PATTERN (an extended regular expression).
shown_window() {
    local id
    id=$("$WINDOW_TEST_TOOLS/windows_above" | grep -E -m1 -- "$1" | awk '{ print $1 }') || true
    [ -n "$id" ] && echo "$id"
}

# start_panel: starts the row's panel and waits until it is shown.
start_panel() {
    WORK="$WORK" setsid bash -c "$PANEL" >>"$WORK/panel.log" 2>&1 &
    HELPERS+=($!)
    GROUPS_STARTED+=($!)
    PANEL_GROUP=$!
    await_panel
}

# await_panel: sets PANEL_ID to the row's panel or bar once it is shown.
await_panel() {
    PANEL_ID=$(poll 30 shown_window "$MARK") ||
        fail "$CASE: no window of the panel or bar came up; shown:"$'\n'"$("$WINDOW_TEST_TOOLS/windows_above")"
}

# restart_panel: the panel or bar restarts while the lock runs, its own way
# or ended and started again; waits until the new one is shown.
restart_panel() {
    local old=$PANEL_ID
    if [ -n "$RESTART" ]; then
        setsid bash -c "$RESTART" >>"$WORK/panel.log" 2>&1 &
        HELPERS+=($!)
        GROUPS_STARTED+=($!)
    else
        # Ended whole before it starts again, as a session restarts it (a
        # panel still ending may hold its name on the bus: xfce4-panel
        # started again at once now and then showed nothing).
        kill -- -"$PANEL_GROUP"
        wait "$PANEL_GROUP" 2>/dev/null || true
        poll 30 group_gone "$PANEL_GROUP" || fail "$CASE: $PANEL did not end"
    fi
    poll 30 window_gone "$old" || fail "$CASE: the panel's window stayed through its restart"
    if [ -n "$RESTART" ]; then await_panel; else start_panel; fi
}

# group_gone GROUP: whether no process of the process group is left.
group_gone() { ! pgrep -g "$1" >/dev/null; }

# still_shown ID WHAT: the window that came up over the lock is still
# there (else the lock's being whole proved nothing).
still_shown() {
    xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable" || fail "$CASE: $2 went before the test saw the lock over it"
}

# notify: a notification from the row's daemon; sets NOTE_ID once it is shown.
notify() {
    poll 10 notifications_served || fail "$CASE: $NOTIFIER does not serve notifications"
    notify-send -t 0 "a notification" "while the lock is up"
    NOTE_ID=$(poll 10 shown_window "type=NOTIFICATION") || fail "$CASE: the notification did not show"
}

notifications_served() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q "boolean true"
}

# typing_reaches_new_terminal: after the lock, a new terminal gets what is typed.
typing_reaches_new_terminal() {
    terminal typed sh -c 'read line && echo "$line" >"$1"' sh "$WORK/typed"
    xdotool type --delay 30 typed
    xdotool key Return
    poll 10 test -s "$WORK/typed" && [ "$(cat "$WORK/typed")" = typed ] ||
        fail "$CASE: typing did not reach a new terminal after the release"
}

# start_desktop_bus: a session bus of this desktop's own, as a session has
# one: what it starts (settings services, panel applets) reaches this
# desktop's display and keeps its settings in this desktop's home.
start_desktop_bus() {
    rm -f "$WORK/desktop-bus"
    setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/desktop-bus" 2>>"$WORK/panel.log" &
    HELPERS+=($!)
    GROUPS_STARTED+=($!)
    poll 5 test -s "$WORK/desktop-bus" || fail "$CASE: no session bus for the desktop"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/desktop-bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# run_case NAME COMMAND MONITORS EARLIER(yes|no) MODE(0 key|1 click only)
#   STEP(restart: the panel restarts | late: it starts | notify: a
#   notification shows, after a later window came and went)
run_case() {
    CASE="$1 on $3 monitor(s), earlier window: $4, $([ "$5" = 0 ] && echo key mode || echo click only)"
    WM=$1
    echo "$CASE"
    rm -f "$WORK/typed"
    start_x "$((800 * $3))x600"
    monitors "$3"
    mkdir -p "$WORK/home"
    # No accessibility bus: its daemons would outlive the test.
    export HOME="$WORK/home" NO_AT_BRIDGE=1
    start_desktop_bus
    printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\nbar {\n    status_command i3status\n}\n' >"$WORK/i3.conf"
    # fluxbox's wallpaper setter finds no wallpaper tool and says so in a window
    mkdir -p "$WORK/bin" && printf '#!/bin/sh\n' >"$WORK/bin/fbsetbg" && chmod +x "$WORK/bin/fbsetbg"
    # A process group of its own: what dbus-run-session starts (a bus
    # daemon) outlives the window manager unless ended with it.
    WORK="$WORK" setsid bash -c "$2" >"$WORK/wm.log" 2>&1 &
    HELPERS+=($!)
    GROUPS_STARTED+=($!)
    poll 30 wm_ready || fail "$CASE: the window manager did not start"
    # The desktop's colour shows where the lock does not cover (some window
    # managers paint the background themselves once they are up).
    if [[ " metacity kwin mutter marco " != *" $1 "* ]]; then
        poll 10 desktop_coloured || fail "$CASE: the desktop's colour does not show"
    fi
    wmctrl -n 2 2>/dev/null || true

    # As users have it: the notification daemon and the panel run before
    # the program (but where the panel comes up after the lock).
    if [ -n "$NOTIFIER" ]; then
        setsid bash -c "$NOTIFIER" >>"$WORK/panel.log" 2>&1 &
        HELPERS+=($!)
        GROUPS_STARTED+=($!)
    fi
    if [ -n "$PANEL" ] && [ "$6" != late ]; then
        start_panel
    elif [ -n "$MARK" ] && [ -z "$PANEL" ]; then
        await_panel
    fi

    if [ "$4" = yes ]; then
        terminal earlier
        EARLIER=$TERMINAL
    fi
    start_program
    # A window manager still starting up (kwin) may drop a click on a
    # window it has not activated yet: give it the time to.
    poll 5 has_focus "$(visible_window "ミルフェアドーガン")" || true
    lock_with "$5"
    holds "lock shown"

    "$WINDOW_TEST_TOOLS/x_window" later 200 150 ff0000 >"$WORK/later" &
    local later=$!
    HELPERS+=($later)
    poll 10 test -s "$WORK/later" || fail "$CASE: the later window did not appear"
    kill "$later"
    holds "after a later window came and went"

    if [ "$6" = late ] && [ -n "$PANEL" ]; then
        start_panel
        holds "$PANEL came up"
        still_shown "$PANEL_ID" "$PANEL"
    elif [ "$6" = restart ] && [ -n "$MARK" ] && { [ -n "$PANEL" ] || [ -n "$RESTART" ]; }; then
        restart_panel
        holds "the panel restarted"
        still_shown "$PANEL_ID" "the restarted panel"
    elif [ "$6" = notify ] && [ -n "$NOTIFIER" ]; then
        notify
        holds "a notification came up"
        still_shown "$NOTE_ID" "the notification"
    fi

    if [ "$WM" != xmonad ]; then
        wmctrl -k on
        holds "show desktop"
        wmctrl -k off
        holds "show desktop ended"
    fi

    to_workspace 1
    holds "on the second workspace"
    to_workspace 0
    holds "back on the first workspace"

    if [[ " $ALT_TAB " == *" $WM "* ]]; then
        alt_tab
        if [ "$4" = yes ]; then
            # The user picked the earlier window: it has the keyboard and
            # shows (over the lock, or where the lock leaves its place
            # open), and the user closes it from there.
            # Under load openbox now and then lets Alt+Tab pass with no grab
            # at all, and kwin drops the pick's keyboard to nobody a moment
            # later (docs/window-managers.md): a user presses again.
            poll 3 has_focus "$EARLIER" || { alt_tab && poll 3 has_focus "$EARLIER"; } ||
                fail "$CASE: Alt+Tab (twice) did not give the earlier window the keyboard"
            poll 10 window_shown "$EARLIER" ||
                fail "$CASE: the earlier window has the keyboard after Alt+Tab but is not shown; above the lock:"$'\n'"$(above_lock)"
            xdotool type --delay 30 exit
            xdotool key Return
            poll 10 window_gone "$EARLIER" || fail "$CASE: typing did not reach the earlier window after Alt+Tab"
            holds "after Alt+Tab to the earlier window and its end"
        else
            holds "after Alt+Tab"
        fi
    fi

    xdotool key q
    if [ "$5" = 0 ]; then
        expect_exit 10 "$CASE: Q"
    else
        holds "Q in click-only mode"
        # A press beside the planet as shown (48 pixels below its middle:
        # it drifts up, so no frame ever showed it there) does nothing.
        "$WINDOW_TEST_TOOLS/press_planet" 300 10 48 || fail "$CASE: the planet did not pass"
        keeps_running "$CASE: a press beside the planet as shown"
        # One press where the screen shows the planet (a compositor may
        # show it frames behind the program's last frame).
        "$WINDOW_TEST_TOOLS/press_planet" 300 10 >"$WORK/press" || fail "$CASE: the planet did not pass"
        await_exit 3
        [ "$EXIT_STATUS" = 0 ] ||
            fail "$CASE: a press on the planet as shown gave status $EXIT_STATUS ($(cat "$WORK/press"), the lock $(printf '0x%x' "$LOCK"))"
    fi
    typing_reaches_new_terminal

    end_all "${HELPERS[@]}" "$XVFB_PID"
    local group
    for group in "${GROUPS_STARTED[@]}"; do kill -- -"$group" 2>/dev/null || true; done
    HELPERS=() GROUPS_STARTED=() XVFB_PID=
}

while IFS='|' read -r name command PANEL MARK RESTART NOTIFIER; do
    [ $# -gt 0 ] && [[ " $* " != *" $name "* ]] && continue
    run_case "$name" "$command" 1 no 0 restart
    run_case "$name" "$command" 1 yes 1 late
    run_case "$name" "$command" 2 yes 0 notify
done <<<"$(desktops)"
echo PASS
