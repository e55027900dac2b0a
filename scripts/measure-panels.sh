#!/usr/bin/env bash
# Measures how long the desktop's furniture lies over the lock: under each
# window manager named on the command line, with the panel, dock and
# notification daemon of its row in tests/window/desktops.sh, the lock shown
# in key mode, a later window come and gone, then the panel started, the
# panel restarted and a
# notification shown, each watched by windows_above --watch for 3 s.
# Prints one markdown row per window manager: the longest time in
# milliseconds any window lay above the lock after each, and which windows
# were, for docs/window-managers.md. RUNS=N repeats each N times.
#   MIRUFEA=build/src/app/mirufea WINDOW_TEST_TOOLS=build/tests/window bash scripts/measure-panels.sh openbox xfwm4
set -euo pipefail
source "$(dirname "$0")/../tests/window/lib.sh"
source <(sed -n '/^desktops()/,/^}/p; /^monitors()/,/^}/p; /^wm_ready()/,/^}/p; /^start_up_script_runs()/,/^}/p;
    /^window_gone()/,/^}/p; /^start_desktop_bus()/,/^}/p; /^shown_window()/,/^}/p; /^start_panel()/,/^}/p;
    /^await_panel()/,/^}/p; /^restart_panel()/,/^}/p; /^group_gone()/p; /^notify()/,/^}/p; /^notifications_served()/,/^}/p' \
    "$(dirname "$0")/../tests/window/desktops.sh")

# watched COMMAND: runs COMMAND while windows_above watches the lock; sets
# WATCHED to "longest (the windows that were above)".
watched() {
    "$WINDOW_TEST_TOOLS/windows_above" --watch "$LOCK" 3000 >"$WORK/watch" &
    local watcher=$!
    sleep 0.2
    eval "$1"
    wait "$watcher" || true
    local names
    names=$(grep -o 'class=[^ ]*' "$WORK/watch" | sort -u | tr '\n' ' ')
    WATCHED="$(sed -n 's/^longest: //p' "$WORK/watch")${names:+ ($names)}"
}

for WM in "$@"; do
    IFS='|' read -r _ command PANEL MARK RESTART NOTIFIER <<<"$(desktops | awk -F'|' -v n="$WM" '$1 == n')"
    for ((run = 0; run < ${RUNS:-1}; run++)); do
        CASE=$WM
        start_x 800x600
        monitors 1
        mkdir -p "$WORK/home" "$WORK/bin"
        export HOME="$WORK/home" NO_AT_BRIDGE=1
        start_desktop_bus
        printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\nbar {\n    status_command i3status\n}\n' >"$WORK/i3.conf"
        printf '#!/bin/sh\n' >"$WORK/bin/fbsetbg" && chmod +x "$WORK/bin/fbsetbg"
        WORK="$WORK" setsid bash -c "$command" >"$WORK/wm.log" 2>&1 &
        HELPERS+=($!)
        GROUPS_STARTED+=($!)
        poll 30 wm_ready || fail "$WM did not start"
        if [ -n "$NOTIFIER" ]; then
            setsid bash -c "$NOTIFIER" >>"$WORK/panel.log" 2>&1 &
            HELPERS+=($!)
            GROUPS_STARTED+=($!)
        fi
        [ -n "$PANEL" ] || [ -z "$MARK" ] || await_panel
        start_program
        lock_with 0
        # A later window comes and goes first: the lock then steps under it,
        # and takes the keyboard back after.
        "$WINDOW_TEST_TOOLS/x_window" later 200 150 ff0000 >"$WORK/later" &
        HELPERS+=($!)
        poll 10 test -s "$WORK/later" || fail "$WM: the later window did not appear"
        kill "${HELPERS[-1]}"
        poll 10 window_gone "$(cat "$WORK/later")" && poll 10 has_focus "$LOCK" || fail "$WM: the lock did not take the keyboard back"
        came="—" restarted="—" note="—"
        [ -z "$PANEL" ] || { watched start_panel && came=$WATCHED; }
        [ -z "$MARK" ] || { [ -z "$PANEL" ] && [ -z "$RESTART" ]; } || { watched restart_panel && restarted=$WATCHED; }
        [ -z "$NOTIFIER" ] || { watched notify && note=$WATCHED; }
        echo "| $WM | ${PANEL:-its own bar} | $came | $restarted | ${NOTIFIER##*/} ${note} |"
        kill "$APP_PID" "${HELPERS[@]}" "$XVFB_PID" 2>/dev/null || true
        for group in "${GROUPS_STARTED[@]}"; do kill -- -"$group" 2>/dev/null || true; done
        wait "$APP_PID" "${HELPERS[@]}" "$XVFB_PID" 2>/dev/null || true
        APP_PID= HELPERS=() GROUPS_STARTED=() XVFB_PID=
    done
done
