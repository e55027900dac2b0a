# The screen grows and shrinks under a running lock, on a nested X server
# whose screen size RandR can change, as on a real display: the lock window
# follows the screen, and the planet drifts across the new width.
source "$(dirname "$0")/lib.sh"
command -v Xephyr >/dev/null && command -v xrandr >/dev/null ||
    skip "it needs Xephyr and xrandr (packages xserver-xephyr, x11-xserver-utils)"

start_x 640x480
# The nested server lives in a window of the 640 x 480 one. (Resizing
# that window instead reports each new size to Qt only at the next change:
# Xephyr's own lag.)
Xephyr -displayfd 4 -noreset -resizeable -screen 640x480 -nolisten tcp 4>"$WORK/nested" 2>"$WORK/xephyr.log" &
HELPERS+=($!)
for _ in $(seq 200); do [ -s "$WORK/nested" ] && break; sleep 0.05; done
[ -s "$WORK/nested" ] || fail "Xephyr did not start"
export DISPLAY=":$(cat "$WORK/nested")"
# The program's first connection must find it ready. (-noreset: Xephyr
# resets whenever its last client leaves, and refuses connections
# meanwhile; the program once met ":3" so.)
poll 10 xdpyinfo >/dev/null 2>&1 || fail "Xephyr takes no connections on $DISPLAY: $(tail -3 "$WORK/xephyr.log")"

resize_screen() { # WIDTH HEIGHT: waits until the lock window covers it again
    xrandr -s "$1x$2" 2>/dev/null
    for _ in $(seq 100); do
        eval "$(xdotool getwindowgeometry --shell "$LOCK")"
        [ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,$1,$2" ] && return 0
        sleep 0.05
    done
    fail "after resizing the screen to $1 x $2 the lock window is at $X,$Y size ${WIDTH}x$HEIGHT"
}

start_program
lock_with 1
resize_screen 800 600
# 12000 twips wide: the planet now also shows right of 630 px, at 640 to 770.
beyond=
for i in $(seq 80); do
    screenshot "$WORK/wide.png"
    read -r x y < <(planet_at "$WORK/wide.png") || true
    if [ -n "${x:-}" ]; then
        [ $((x % 10)) = 0 ] && [ "$x" -le 790 ] || fail "800 px wide screen: planet at left $x px"
        [ "$x" -gt 630 ] && { beyond=$x; break; }
    fi
    x= y=
done
[ -n "$beyond" ] || fail "800 px wide screen: the planet never went right of 630 px"
echo "800 px wide screen: planet at left $beyond px"
resize_screen 640 480
running || fail "the program ended when the screen shrank"
echo PASS
