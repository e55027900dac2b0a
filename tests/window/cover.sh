# The lock window covers the whole screen, black, with the airliner and the
# planet on it; the set-up window is gone.
source "$(dirname "$0")/lib.sh"
start_x 800x600
start_program
setup=$(wait_for_window "ミルフェアドーガン")
lock_with 1

eval "$(xdotool getwindowgeometry --shell "$LOCK")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,800,600" ] || fail "lock window at $X,$Y size ${WIDTH}x$HEIGHT"
xdotool search --onlyvisible --name "ミルフェアドーガン" | grep -qx "$setup" && fail "set-up window still shown"

# The pictures move fast; one of a few shots shows both wholly on screen.
for i in $(seq 10); do
    screenshot "$WORK/lock.png"
    white=$(count_colour "$WORK/lock.png" 255,255,255)
    blue=$(count_colour "$WORK/lock.png" 0,0,255)
    magenta=$(count_colour "$WORK/lock.png" 255,0,255)
    black=$(count_colour "$WORK/lock.png" 0,0,0)
    # airliner: 175 white; planet: 136 blue, 98 magenta
    if [ "$white" -ge 150 ] && [ "$magenta" -ge 90 ] && [ "$blue" -ge 130 ]; then break; fi
    sleep 0.13
done
[ "$white" -ge 150 ] || fail "no airliner on the lock window ($white white pixels)"
[ "$magenta" -ge 90 ] && [ "$blue" -ge 130 ] || fail "no planet on the lock window ($blue blue, $magenta magenta)"
[ "$black" -ge $((800 * 600 - 2 * 1024)) ] || fail "the lock window is not black ($black black pixels)"
for corner in "0 0" "799 0" "0 599" "799 599"; do
    [ "$(pixel "$WORK/lock.png" $corner)" = "0,0,0" ] || fail "corner $corner is not black"
done
echo PASS
