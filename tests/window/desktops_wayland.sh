# The lock holds on the Wayland desktops of the table (mutter, GNOME's
# compositor, alone and under GNOME's shell, and kwin, KDE's; two outputs
# side by side; lib_desktops_wayland.sh),
# with and without an earlier window (a terminal opened before the
# program): after each of the lock shown, a later window coming and
# going, a switch to another workspace and back, and the compositor's
# window switcher (Alt+Tab), and the shell's overview opened and closed
# where the desktop has one, every output is at least 98 % black (no
# window lies above the lock) and the lock has the keyboard. The pictures
# are seen on each output. In key mode Q ends the program with status 0;
# in click-only mode Q does nothing, a press just beside the planet as
# the screen shows it does nothing and a press on it ends the program.
# After the end, typing reaches a new terminal. Runs the rows named on
# the command line, or every row.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_desktops_wayland.sh"

# name | the keys that show the second workspace | the keys back to the
# first (each: a held key, then a tap) | whether Alt+Tab hands the
# keyboard to the earlier window beside the lock (mutter gives it that
# window and, at once, back to the lock; kwin keeps it on the lock) | the
# key whose tap opens the shell's overview, and the one that closes it
# (a second Super shows the shell's grid of programs instead; -: no
# overview). mutter runs alone too: the shell's overview, switcher
# and top bar are its own, not the compositor's.
desktops() {
    cat <<'TABLE'
mutter|Super_L Page_Down|Super_L Page_Up|no|-
gnome|Super_L Page_Down|Super_L Page_Up|yes|Super_L Escape
kwin|Control_L F2|Control_L F1|no|-
TABLE
}

# chord HELD TAP: TAP while HELD is held down, as a user presses them.
chord() {
    pointer "down $1"
    pointer "key $2"
    pointer "up $1"
}

# keys_name HELD TAP: as a user names them.
keys_name() { echo "${1// /+}"; }

# has_keyboard LOG: whether the client of that WAYLAND_DEBUG log holds the
# keyboard (its last keyboard event was an enter).
has_keyboard() { grep -o 'wl_keyboard@[0-9]*\.\(enter\|leave\)' "$1" | tail -1 | grep -q enter; }

# shown LOG: whether the compositor has shown a frame of the client of
# that WAYLAND_DEBUG log (it answered a frame callback).
shown() { grep -q 'wl_callback@[0-9]*\.done' "$1"; }

# holds WHEN: the program runs, every output is covered, the lock has the keyboard.
holds() {
    running || fail "$CASE, $1: the program ended: $(grep -v '^\[' "$WORK/stderr" | tail -2)"
    poll 10 outputs_covered || fail "$CASE, $1: an output is not covered ($OUTPUTS_BLACK)"
    poll 10 has_keyboard "$WORK/stderr" || fail "$CASE, $1: the lock has not the keyboard"
}

# terminal NAME [SHELL]: a terminal, once it is shown and has the keyboard;
# TERMINAL is its process id.
terminal() {
    start_as_user env WAYLAND_DEBUG=1 weston-terminal ${2:+--shell="$2"} 2>"$WORK/$1.log"
    TERMINAL=$STARTED
    HELPERS+=("$STARTED")
    poll 20 shown "$WORK/$1.log" || fail "$CASE: the terminal \"$1\" was not shown"
    poll 10 has_keyboard "$WORK/$1.log" || fail "$CASE: the terminal \"$1\" has not the keyboard"
}

# run_case DESKTOP THERE BACK ALT_TAB OVERVIEW EARLIER(yes|no) MODE(0 key|1 click only)
run_case() {
    local alt_tab=$4 overview=$5
    set -- "$1" "$2" "$3" "$6" "$7"
    CASE="$1, earlier window: $4, $([ "$5" = 0 ] && echo key mode || echo click only)"
    echo "$CASE"
    if [ "$4" = yes ]; then terminal earlier; fi
    start_as_user env WAYLAND_DEBUG=1 "$MIRUFEA" 2>"$WORK/stderr"
    APP_PID=$STARTED
    lock_on_desktop "$5"
    holds "lock shown"

    start_as_user env WAYLAND_DEBUG=1 weston-simple-shm 2>"$WORK/later.log"
    local later=$STARTED
    poll 20 shown "$WORK/later.log" || fail "$CASE: the later window was not shown"
    end_all "$later"
    holds "after a later window came and went"

    # No Wayland client can ask to be on every workspace: the second shows
    # the desktop, and the lock must hold again once the first is back.
    read -ra keys <<<"$2"
    chord "${keys[@]}"
    poll 10 on_second_workspace || fail "$CASE: $(keys_name "$2") did not show the second workspace"
    read -ra keys <<<"$3"
    chord "${keys[@]}"
    holds "back on the first workspace"

    pointer "down Alt_L"
    pointer "key Tab"
    pointer "up Alt_L"
    if [ "$4" = yes ] && [ "$alt_tab" = yes ]; then
        # The user picked the earlier window: it has the keyboard, and the
        # user closes it from there.
        poll 5 has_keyboard "$WORK/earlier.log" || fail "$CASE: Alt+Tab did not give the earlier window the keyboard"
        pointer "type exit"
        key Return
        poll 10 gone "$TERMINAL" || fail "$CASE: typing did not reach the earlier window after Alt+Tab"
        holds "after Alt+Tab to the earlier window and its end"
    else
        holds "after Alt+Tab"
    fi

    if [ "$overview" != - ]; then
        read -ra keys <<<"$overview"
        key "${keys[0]}"
        poll 10 overview_is true || fail "$CASE: ${keys[0]} did not open the overview"
        key "${keys[1]}"
        poll 10 overview_is false || fail "$CASE: ${keys[1]} did not close the overview"
        holds "after the overview opened and closed"
    fi

    pictures_seen
    key q
    if [ "$5" = 0 ]; then
        expect_exit 10 "$CASE: Q"
    else
        holds "Q in click-only mode"
        # 48 pixels below the planet's middle: it drifts up, so no frame
        # ever showed it there.
        press_planet_frozen 48 || fail "$CASE: no shot of $SHOTS showed the planet whole"
        keeps_running "$CASE: a press beside the planet as shown ($PRESSED)"
        press_planet_frozen 0 || fail "$CASE: no shot of $SHOTS showed the planet whole"
        await_exit 5
        [ "$EXIT_STATUS" = 0 ] || fail "$CASE: a press on the planet as shown gave status $EXIT_STATUS ($PRESSED; by the compositor's word, $(told_at_press))"
    fi

    printf '#!/bin/sh\nread line && echo "$line" >"%s"\n' "$WORK/home/typed" >"$WORK/home/typed.sh"
    chmod 755 "$WORK/home/typed.sh"
    rm -f "$WORK/home/typed"
    terminal typed "$WORK/home/typed.sh"
    pointer "type typed"
    key Return
    poll 10 test -s "$WORK/home/typed" && [ "$(cat "$WORK/home/typed")" = typed ] ||
        fail "$CASE: typing did not reach a new terminal after the release (it took $(grep -c 'wl_keyboard@[0-9]*\.key(' "$WORK/typed.log") key events; its keyboard: $(grep -o 'wl_keyboard@[0-9]*\.\(enter\|leave\)' "$WORK/typed.log" | tr '\n' ' '))"
    end_all "$TERMINAL"
}

# told_at_press: what the compositor told the program (its WAYLAND_DEBUG
# log) of the frame on the first output at the last press: where it
# showed the planet, to set against where the shot found it.
told_at_press() { python3 "$WAYLAND_TOOLS/press_presented.py" "$WORK/stderr" told 2>&1; }

# pictures_seen: each output shows a picture within 10 s (the drift takes
# both across the whole desktop in well under a second). A miss is kept
# and reported at the end of the row, after the rest was tried.
PICTURES_MISSED=
pictures_seen() {
    local i
    for ((i = 0; i < SWAY_OUTPUTS; i++)); do
        if poll 10 pictures_on_output "$i"; then
            echo "output $i shows the$SEEN"
        else
            PICTURES_MISSED+=" $CASE: no picture was seen on output $i in 10 s;"
        fi
    done
}

while IFS='|' read -r name there back alt_tab overview; do
    [ $# -gt 0 ] && [[ " $* " != *" $name "* ]] && continue
    runnable "$name" || skip "$name: $NOT_RUNNABLE"
    start_desktop "$name"
    run_case "$name" "$there" "$back" "$alt_tab" "$overview" no 0
    run_case "$name" "$there" "$back" "$alt_tab" "$overview" yes 1
    stop_desktop
done <<<"$(desktops)"
[ -z "$PICTURES_MISSED" ] || fail "THE PICTURES ON EVERY OUTPUT:$PICTURES_MISSED"
echo PASS
