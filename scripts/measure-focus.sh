#!/usr/bin/env bash
# Records what each window manager does with the keyboard while the lock is
# up beside an earlier terminal: for each action, the focus events the lock
# window receives (mode, detail) and the windows the window manager names
# active (_NET_ACTIVE_WINDOW). Prints one markdown row per window manager
# and action, for docs/window-managers.md. Needs a build and the test
# packages; runs the window managers named on the command line.
#   MIRUFEA=build/src/app/mirufea WINDOW_TEST_TOOLS=build/tests/window bash scripts/measure-focus.sh openbox icewm
set -euo pipefail
source "$(dirname "$0")/../tests/window/lib.sh"
source <(sed -n '/^desktops()/,/^}/p; /^monitors()/,/^}/p; /^to_workspace()/,/^}/p; /^wm_ready()/,/^}/p; /^terminal()/,/^}/p' \
    "$(dirname "$0")/../tests/window/desktops.sh")

# name ID: what the window is to this record.
name() {
    case "$1" in
    0x0 | "") echo none ;;
    *) local n
       n=$(xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"/\1/p')
       echo "${n:-$1}" ;;
    esac
}

# record ACTION COMMAND: runs COMMAND and prints the row.
record() {
    xev -id "$LOCK" -event focus >"$WORK/xev" 2>&1 &
    local xev=$!
    xprop -root -spy _NET_ACTIVE_WINDOW >"$WORK/active" 2>&1 &
    local spy=$!
    sleep 0.3
    eval "$2"
    sleep 1
    kill "$xev" "$spy" 2>/dev/null || true
    wait "$xev" "$spy" 2>/dev/null || true
    local focus active=""
    focus=$(awk '/^Focus/ { e = $1 } /mode/ { gsub(/,/, ""); printf "%s %s %s; ", e, $2, $4 }' "$WORK/xev" | sed 's/; $//')
    for id in $(sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p' "$WORK/active" | tail -n +2); do active+="$(name "$id") "; done
    echo "| $WM | $1 | ${focus:-none} | ${active:-unchanged} | $(name "$(xdotool getwindowfocus 2>/dev/null || echo)") |"
}

for WM in "$@"; do
    command=$(desktops | awk -F'|' -v n="$WM" '$1 == n { print $2 }')
    start_x 800x600
    monitors 1
    mkdir -p "$WORK/home" "$WORK/bin"
    export HOME="$WORK/home" NO_AT_BRIDGE=1
    printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\n' >"$WORK/i3.conf"
    printf '#!/bin/sh\n' >"$WORK/bin/fbsetbg" && chmod +x "$WORK/bin/fbsetbg"
    WORK="$WORK" bash -c "$command" >"$WORK/wm.log" 2>&1 &
    HELPERS+=($!)
    CASE=$WM
    poll 30 wm_ready || fail "$WM did not start"
    wmctrl -n 2 2>/dev/null || true
    terminal earlier
    start_program
    lock_with 0
    record "later window opened" '"$WINDOW_TEST_TOOLS/x_window" later 200 150 ff0000 >"$WORK/later" & LATER=$!'
    record "later window closed" 'kill $LATER'
    [ "$WM" = xmonad ] || record "show desktop on, off" 'wmctrl -k on; sleep 0.5; wmctrl -k off'
    record "workspace 2, back" 'to_workspace 1; sleep 0.5; to_workspace 0'
    record "Alt+Tab" 'xdotool key alt+Tab'
    kill "$APP_PID" "${HELPERS[@]}" "$XVFB_PID" 2>/dev/null || true
    wait "$APP_PID" "${HELPERS[@]}" "$XVFB_PID" 2>/dev/null || true
    APP_PID= HELPERS=() XVFB_PID=
done
