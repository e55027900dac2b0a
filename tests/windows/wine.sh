# Shared by the tests of the Windows program under Wine: the window test
# library (tests/window/lib.sh: Xvfb, X input, screenshots), plus Wine in
# the prefix that wine_prefix.sh made for this test run. Source it.
# MIRUFEA is the program file (the shipped 32-bit one, or the 64-bit twin
# where the machine runs no 32-bit code); WINE_RUN the folder
# wine_prefix.sh wrote (prefix and Japanese locale).
source "$(dirname "${BASH_SOURCE[0]}")/program_choice.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"

WINE=/usr/lib/wine/wine64
WINE_RUN=${WINE_RUN:?the folder made by wine_prefix.sh}
[ -d "$WINE_RUN/prefix" ] || fail "no Wine prefix in $WINE_RUN"
export WINEPREFIX=$WINE_RUN/prefix WINELOADER=$WINE WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all

# The set-up window's client area on the screen, in pixels at 96 dpi.
SETUP_X=$((1125 / 15))
SETUP_Y=$((2070 / 15))

wine_cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    APP_PID=
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    cleanup
}
trap wine_cleanup EXIT

# start_wine_program: the program under Wine; waits for the set-up window.
# (lib.sh's start_program runs a Linux program.)
start_wine_program() {
    xsetroot -solid "rgb:40/60/a0"
    # Japanese, from the locale wine_prefix.sh built.
    LOCPATH=$WINE_RUN/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$WINE" "$MIRUFEA" 2>"$WORK/stderr" &
    APP_PID=$!
    wait_for_window "ミルフェアドーガン" >/dev/null || fail "the set-up window did not appear"
}

# program_process: the process id of the program itself; APP_PID is Wine's
# launcher, which waits for it. The process of this test's prefix whose
# command line is the program file.
program_process() {
    local dir name=${MIRUFEA##*/} command environment
    for dir in /proc/[0-9]*; do
        command=$(tr '\0' '\n' <"$dir/cmdline" 2>/dev/null) || continue
        case ${command%%$'\n'*} in *"\\$name") ;; *) continue ;; esac
        environment=$(tr '\0' '\n' <"$dir/environ" 2>/dev/null) || continue
        [[ $'\n'$environment$'\n' == *$'\n'"WINEPREFIX=$WINEPREFIX"$'\n'* ]] || continue
        echo "${dir#/proc/}"
        return 0
    done
    return 1
}

# green_box FILE: "WIDTHxHEIGHT+LEFT+TOP" of the set-up window's green in a shot.
green_box() { convert "$1" -fill black +opaque "rgb($GREEN)" -format '%@' info:; }

# await_client_area FILE EXTENT: shoots the screen into FILE until the
# set-up window's green has that extent ("WIDTHxHEIGHT", or with
# "+LEFT+TOP"), for up to 10 seconds: a window just shown or just told
# of a new resolution may not have painted yet. CLIENT_AREA is the extent
# last seen; the status is whether it was the one asked for.
await_client_area() { poll 10 client_area_is "$@"; }
client_area_is() {
    screenshot "$1" || return 1
    CLIENT_AREA=$(green_box "$1")
    [ "$CLIENT_AREA" = "$2" ] || [ "${CLIENT_AREA%%+*}" = "$2" ]
}

# click_setup LEFT TOP: clicks LEFT, TOP twips into the set-up window's client area.
click_setup() { xdotool mousemove $((SETUP_X + $1 / 15)) $((SETUP_Y + $2 / 15)) click 1; }

# colour_at FILE LEFT TOP: "r,g,b" of the point LEFT, TOP twips into the
# set-up window's client area in the screenshot FILE.
colour_at() { pixel "$1" $((SETUP_X + $2 / 15)) $((SETUP_Y + $3 / 15)); }

# colours_in FILE LEFT TOP WIDTH HEIGHT R,G,B: how many pixels of that
# colour lie in the rectangle (twips, in the set-up window's client area).
colours_in() {
    convert "$1" -crop "$(($4 / 15))x$(($5 / 15))+$((SETUP_X + $2 / 15))+$((SETUP_Y + $3 / 15))" +repage "$WORK/crop.png"
    count_colour "$WORK/crop.png" "$6"
}

# await_change FILE LEFT TOP R,G,B: shoots the screen into FILE until that
# point no longer shows the colour, for up to 10 seconds.
await_change() { poll 10 changed_at "$@"; }
changed_at() {
    screenshot "$1"
    [ "$(colour_at "$1" "$2" "$3")" != "$4" ]
}

GREEN=192,255,192   # the set-up window's background
ROOT=64,96,160      # the screen where no window covers it

# lock_wine_program OPTION: Select, then the option (0 key mode, 1 click
# only, none for no choice), then OK; waits until the lock window covers
# the screen. OPTION_CLICKED is the time of the option click. (lib.sh's
# lock_with finds the set-up window's controls from its X window, whose
# corner under Wine is that of the frame Wine draws.)
lock_wine_program() {
    click_setup 700 2220 # Select
    await_change "$WORK/select.png" 285 2600 "$GREEN" || fail "OK did not appear"
    case "$1" in
    0) click_setup 2000 2340 ;;
    1) click_setup 2000 2820 ;;
    esac
    OPTION_CLICKED=$EPOCHREALTIME
    # Wine takes the option's click before OK's: X delivers them in order.
    click_setup 700 2700 # OK
    poll 10 lock_covers "$WORK/lock.png" || fail "the lock window does not cover the screen"
}
lock_covers() {
    screenshot "$1"
    [ "$(count_colour "$1" "$ROOT")" = 0 ] && [ "$(count_colour "$1" "$GREEN")" = 0 ]
}

# press_beside_then_on_planet WHAT RESTART: as a user aims, one press
# 3 pixels ahead of the planet's picture as the screen shows it and one 3
# pixels behind it, each of which must do nothing, then one on its middle,
# which must end the program: each one press of press_planet, the helper
# of the Linux tests, which holds the X server from its look to the press.
# The program learns when a frame it sent reached the screen only within
# the time the screen took to answer a read after it: a press made while
# the screen changed frames close to it (press_planet says so) may count
# by either frame, and so may a press "behind" made before the program's
# read of the screen after the frame it landed on was answered (press_planet
# says so): the program could not yet know that frame showed. Where a press
# beside the planet ended the program, and press_planet said the screen
# changed frames on that side of the press (before it for "behind", where
# the frame before showed the planet; after it for "ahead"), or for
# "behind" that the read was answered only after it, it is made again on a
# fresh lock from RESTART, and why is printed; anywhere else a press beside
# the planet that ended the program fails. WHAT names the case in messages.
press_beside_then_on_planet() {
    local what=$1 restart=$2 side beside _
    for side in ahead behind; do
        beside="3 pixels $([ "$side" = ahead ] && echo "ahead of" || echo behind)"
        for _ in 1 2 3 4 5; do
            press_planet_once "$what, $beside the planet" "$side"
            # A program that took the press would end within moments.
            poll 3 ended || continue 2
            case $side,$(cat "$WORK/press") in
            ahead,*"changed frames in the"*"after the press"* | behind,*"changed frames in the"*"before the press"*)
                echo "the screen changed frames at that press, which could count by either frame and ended the program: again on a fresh lock" ;;
            behind,*"answered only after the press"*)
                echo "the program's read of the screen after the frame at that press was answered only after it: the program could not know that frame showed, and the press counted by the frame before and ended the program: again on a fresh lock" ;;
            *) fail "$what: a press $beside the planet's picture ended the program ($(cat "$WORK/press"))" ;;
            esac
            await_exit 10
            "$restart"
        done
        fail "$what: no press $beside the planet could count in five tries"
    done
    press_planet_once "$what, on the planet"
    expect_exit 10 "$what: a press on the middle of the planet as the screen showed it ($(cat "$WORK/press"))"
}

# press_planet_once WHAT [SIDE]: one press of press_planet on the planet,
# or 3 pixels beside its picture (SIDE "ahead" or "behind"), which it prints
# after WHAT.
press_planet_once() {
    "$WINDOW_TEST_TOOLS/press_planet" 300 20 ${2:+"$2"} >"$WORK/press" ||
        fail "$1: the planet did not show whole and clear within 20 s"
    echo "$1: $(cat "$WORK/press")"
}
