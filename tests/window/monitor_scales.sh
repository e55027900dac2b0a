# Two monitors of different scales side by side: the left one at 96 dpi,
# the right one at 192 dpi, which Qt scales 2x. The set-up window opens on
# the left at its size; moved onto the right one (as the user drags it), it
# is laid out again there: its client area twice the device pixels, drawn
# whole, its corner where it was put, and a press where "Select" shows there
# brings up the options, drawn at 2x too. Moved back, it takes its size on
# the left again.
source "$(dirname "$0")/lib.sh"
start_x 3200x1200
xrandr --setmonitor LEFT 1600/423x1200/317+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 1600/212x1200/159+1600+0 none >/dev/null
[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] || fail "two monitors not set up: $(xrandr --listmonitors)"
# Qt scales each monitor by its own resolution (from its size in mm).
export QT_USE_PHYSICAL_DPI=1

# client_area ID: "X Y WIDTHxHEIGHT" of the window's client area.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
                             /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w "x" h }'
}
# green_box: "WIDTHxHEIGHT+X+Y" around the set-up window's green as the
# screen shows it.
green_box() {
    screenshot "$WORK/screen.png"
    convert "$WORK/screen.png" -fill black +opaque "rgb(192,255,192)" -format "%@" info: 2>/dev/null
}
# shows ID AREA BOX: the window's client area is AREA and the screen shows
# its green over BOX.
shows() {
    AREA=$(client_area "$1") BOX=$(green_box)
    [ "$AREA" = "$2" ] && [ "$BOX" = "$3" ]
}

start_program
setup=$(wait_for_window "ミルフェアドーガン")
poll 10 shows "$setup" "75 138 468x219" "468x219+75+138" ||
    fail "on the 96 dpi monitor the client area is $AREA and its green shows at $BOX, expected 75 138 468x219"

xdotool windowmove "$setup" 1700 138
poll 10 shows "$setup" "1700 138 936x438" "936x438+1700+138" ||
    fail "moved to the 2x monitor the client area is $AREA and its green shows at $BOX, expected 1700 138 936x438"
# "Select" at 16, 136 pixels and 65 x 25 at 1x: its middle at 2x.
xdotool mousemove $((1700 + 2 * (16 + 32))) $((138 + 2 * (136 + 12))) click 1
SCALE=2
poll 15 options_shown "$setup" || fail "a press on Select as the 2x monitor shows it did not show the options"

xdotool windowmove "$setup" 100 138
poll 10 shows "$setup" "100 138 468x219" "468x219+100+138" ||
    fail "moved back to the 96 dpi monitor the client area is $AREA and its green shows at $BOX, expected 100 138 468x219"
SCALE=1
options_shown "$setup" || fail "the options are gone after the move back"
echo PASS
