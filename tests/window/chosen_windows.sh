# The lock over the user's other windows, under window managers that keep
# the root window black (where a black screen alone proves nothing) and
# under openbox: a blue window opened before the program lies under the
# lock, and none of it shows once the lock is up; a later window the user
# picks gets the keyboard (it may lie over the lock); once it has gone, the
# window manager hands the keyboard to the blue window and raises it, and
# the lock takes both back (none of the blue shows). A later window the
# user picked again: a press on the lock takes the keyboard back, and Q
# then ends the program (key mode).
source "$(dirname "$0")/lib.sh"

# name | what starts the window manager
window_managers() {
    cat <<'TABLE'
openbox|openbox --sm-disable
metacity|metacity
kwin|KWIN_COMPOSE=N dbus-run-session kwin_x11
mutter|dbus-run-session mutter --x11
marco|dbus-run-session marco --composite
TABLE
}

BLUE=64,96,160

# shows COLOUR: how many pixels of the screen have that colour.
shows() { screenshot "$WORK/screen.png" && count_colour "$WORK/screen.png" "$1"; }
no_blue() { [ "$(shows $BLUE)" = 0 ]; }

# later_window: a red window the user opens and picks; sets LATER to it.
later_window() {
    rm -f "$WORK/later" # not the last one's id
    "$WINDOW_TEST_TOOLS/x_window" later 200 150 ff0000 >"$WORK/later" &
    LATER_PID=$!
    HELPERS+=($LATER_PID)
    poll 30 test -s "$WORK/later" || fail "$CASE: the later window did not appear"
    LATER=$(cat "$WORK/later")
    wmctrl -i -a "$LATER" || fail "$CASE: the window manager did not take the pick of the later window"
    poll 10 has_focus "$LATER" || fail "$CASE: the later window the user picked has not the keyboard"
}

# press_on_lock: one press on the lock's black, on the half of the screen
# the planet is not on (a press on it would end the program).
press_on_lock() {
    local x=600 px py
    screenshot "$WORK/screen.png"
    read -r px py < <(planet_box "$WORK/screen.png") || true
    [ "${px:-0}" -ge 400 ] && x=150
    xdotool mousemove "$x" 450 click 1
}

while IFS='|' read -r WM command; do
    CASE=$WM
    echo "$CASE"
    start_x 800x600
    # Open before the window manager starts, which takes it on as it starts
    # (one still starting up, openbox reading its menus under load, may
    # leave a window mapped meanwhile unmapped for a long while).
    "$WINDOW_TEST_TOOLS/x_window" earlier 800 600 4060a0 >"$WORK/earlier" &
    HELPERS+=($!)
    poll 10 test -s "$WORK/earlier" || fail "$CASE: the blue window did not appear"
    mkdir -p "$WORK/home"
    # No accessibility bus: its daemons would outlive the test.
    export HOME="$WORK/home" NO_AT_BRIDGE=1
    # A process group of its own: what dbus-run-session starts (a bus
    # daemon) outlives the window manager unless ended with it.
    setsid bash -c "$command" >"$WORK/wm.log" 2>&1 &
    HELPERS+=($!)
    GROUPS_STARTED+=($!)
    poll 30 eval 'wmctrl -m >/dev/null 2>&1' || fail "$CASE: the window manager did not start"
    poll 30 eval '[ "$(shows $BLUE)" -gt 100000 ]' || fail "$CASE: the blue window does not show"

    start_program
    # A window manager still starting up (kwin) may drop a click on a
    # window it has not activated yet: give it the time to.
    poll 5 has_focus "$(visible_window "ミルフェアドーガン")" || true
    lock_with 0
    poll 10 no_blue || fail "$CASE: $(shows $BLUE) pixels of the blue window show beside the lock"

    later_window
    kill "$LATER_PID"
    poll 10 has_focus "$LOCK" || fail "$CASE: the lock did not take the keyboard back after the later window went"
    poll 10 no_blue || fail "$CASE: $(shows $BLUE) pixels of the blue window show after the later window went"

    later_window
    press_on_lock
    poll 10 has_focus "$LOCK" || fail "$CASE: a press on the lock did not take the keyboard back from the window the user picked"
    xdotool key q
    expect_exit 10 "$CASE: Q after a press on the lock took the keyboard back"

    end_all "${HELPERS[@]}" "$XVFB_PID"
    kill -- -"${GROUPS_STARTED[0]}" 2>/dev/null || true
    HELPERS=() GROUPS_STARTED=() XVFB_PID=
done <<<"$(window_managers)"
echo PASS
