# Two monitors side by side: the set-up window opens at its place on the
# primary one (here the right-hand one); after OK the lock covers both, so
# no part of the desktop shows; the pictures drift over the whole
# rectangle, onto both monitors; a press just beside the planet does
# nothing on either, a press on it ends the program.
source "$(dirname "$0")/lib.sh"
start_x 3200x1200
xrandr --setmonitor RIGHT 1600/423x1200/317+1600+0 screen >/dev/null
xrandr --setmonitor LEFT 1600/423x1200/317+0+0 none >/dev/null
xrandr --output screen --primary
[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] || fail "two monitors not set up: $(xrandr --listmonitors)"
xsetroot -solid '#4060a0'

start_program
setup=$(wait_for_window "ミルフェアドーガン")
# 1125, 2070 twips from the primary monitor's top-left corner
[ "$(window_origin "$setup")" = "$((1600 + 75)) 138" ] || fail "set-up window at $(window_origin "$setup")"

lock_with 1
read -r x y < <(window_origin "$LOCK")
size=$(xwininfo -id "$LOCK" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h }')
[ "$x $y $size" = "0 0 3200x1200" ] || fail "lock window at $x,$y size $size"

# No desktop anywhere; the planet seen on both monitors within a few shots.
left= right=
for _ in $(seq 40); do
    screenshot "$WORK/screen.png"
    desktop=$(count_colour "$WORK/screen.png" 64,96,160)
    [ "$desktop" = 0 ] || fail "$desktop pixels of the desktop show"
    read -r px py < <(planet_box "$WORK/screen.png") || true
    if [ -n "${px:-}" ]; then
        [ "$px" -lt 1568 ] && left=$px
        [ "$px" -ge 1600 ] && right=$px
    fi
    [ -n "$left" ] && [ -n "$right" ] && break
    sleep 0.05
done
[ -n "$left" ] || fail "the planet never seen on the left monitor"
[ -n "$right" ] || fail "the planet never seen on the right monitor"

# Beside the planet and on it, on each monitor.
press_beside_planet "the left monitor" 300
press_beside_planet "the right monitor" 1900
press_on_planet "the right monitor" 1900
echo PASS
