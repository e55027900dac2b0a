# The lock holds on every desktop: under each window manager of the table
# (with its panel), on one monitor and on two, after each of: the lock
# shown, a later window coming and going, "show desktop", a switch to
# another workspace and back, every monitor is black but for the pictures
# and the lock has the keyboard focus; then Q ends the program with
# status 0. Runs the rows named on the command line, or every row.
source "$(dirname "$0")/lib.sh"

# name | what starts the window manager and its panel ($WORK is the test's folder)
desktops() {
    cat <<'TABLE'
openbox|openbox --sm-disable & tint2
xfwm4|dbus-run-session sh -c 'xfwm4 & xfce4-panel'
metacity|metacity
i3|i3 -c "$WORK/i3.conf"
awesome|awesome
fluxbox|PATH="$WORK/bin:$PATH" fluxbox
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
    poll 0.3 ended && fail "$CASE, $1: the program ended"
    poll 10 covered || fail "$CASE, $1: a monitor is not covered"
    poll 10 has_focus "$LOCK" || fail "$CASE, $1: the lock has not the keyboard focus"
}

# run_case NAME COMMAND MONITORS
run_case() {
    CASE="$1 on $3 monitor(s)"
    echo "$CASE"
    rm -f "$WORK/display"
    start_x "$((800 * $3))x600"
    monitors "$3"
    printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\nbar {\n    status_command i3status\n}\n' >"$WORK/i3.conf"
    # fluxbox's wallpaper setter finds no wallpaper tool and says so in a window
    mkdir -p "$WORK/bin" && printf '#!/bin/sh\n' >"$WORK/bin/fbsetbg" && chmod +x "$WORK/bin/fbsetbg"
    WORK="$WORK" bash -c "$2" >"$WORK/wm.log" 2>&1 &
    HELPERS+=($!)
    poll 20 wmctrl -m >/dev/null 2>&1 || fail "$CASE: the window manager did not start"
    sleep 1 # it sets its own background first, then the desktop's colour shows uncovered places
    xsetroot -solid '#4060a0'
    wmctrl -n 2 2>/dev/null || true

    start_program
    lock_with 0
    holds "lock shown"

    "$WINDOW_TEST_TOOLS/x_window" later 200 150 ff0000 >"$WORK/later" &
    local later=$!
    HELPERS+=($later)
    poll 10 test -s "$WORK/later" || fail "$CASE: the later window did not appear"
    kill "$later"
    holds "after a later window came and went"

    wmctrl -k on
    holds "show desktop"
    wmctrl -k off

    wmctrl -s 1
    holds "on the second workspace"
    wmctrl -s 0
    holds "back on the first workspace"

    xdotool key q
    await_exit 10
    [ "$EXIT_STATUS" = 0 ] || fail "$CASE: Q gave status $EXIT_STATUS"

    kill "${HELPERS[@]}" "$XVFB_PID" 2>/dev/null || true
    wait "${HELPERS[@]}" "$XVFB_PID" 2>/dev/null || true
    HELPERS=() XVFB_PID=
}

while IFS='|' read -r name command; do
    [ $# -gt 0 ] && [[ " $* " != *" $name "* ]] && continue
    for count in 1 2; do run_case "$name" "$command" "$count"; done
done < <(desktops)
echo PASS
