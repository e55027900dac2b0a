# The lock of the Windows program under Wine: OK covers the screen with
# the black lock window and both pictures; in key mode Q ends the program
# with status 0; in click-only mode Q does nothing and a click on the
# planet ends it.
source "$(dirname "$0")/wine.sh"
start_x 800x600

start_program
lock_with 0
# Black everywhere but the two pictures: the planet's magenta outline and
# the airliner's white body.
for _ in $(seq 20); do
    screenshot "$WORK/lock.png"
    [ "$(count_colour "$WORK/lock.png" 255,0,255)" -gt 0 ] && [ "$(count_colour "$WORK/lock.png" 255,255,255)" -gt 0 ] && break
    sleep 0.1
done
[ "$(count_colour "$WORK/lock.png" 255,0,255)" -gt 0 ] || fail "no planet on the lock window"
[ "$(count_colour "$WORK/lock.png" 255,255,255)" -gt 0 ] || fail "no airliner on the lock window"
[ "$(count_colour "$WORK/lock.png" 0,0,0)" -gt $((800 * 600 - 2 * 1024)) ] || fail "the lock window is not black"
await_pictures
xdotool key q
expect_exit 10 "key mode, Q"

start_program
lock_with 1
xdotool key q shift+q
sleep 1
running || fail "click-only mode: Q ended the program"
click_planet
expect_exit 10 "click-only mode, planet"
echo PASS
