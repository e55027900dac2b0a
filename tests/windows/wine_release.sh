# The lock of the Windows program under Wine: OK covers the screen with
# the black lock window and both pictures; in key mode Q ends the program
# with status 0; in click-only mode Q does nothing, a press just beside the
# planet as the screen shows it does nothing, and one on it ends it.
source "$(dirname "$0")/wine.sh"
start_x 800x600

start_wine_program
lock_wine_program 0
# Black everywhere but the two pictures: the planet's magenta outline and
# the airliner's white body.
both_pictures() {
    screenshot "$1"
    [ "$(count_colour "$1" 255,0,255)" -gt 0 ] && [ "$(count_colour "$1" 255,255,255)" -gt 0 ]
}
poll 10 both_pictures "$WORK/lock.png" || true
[ "$(count_colour "$WORK/lock.png" 255,0,255)" -gt 0 ] || fail "no planet on the lock window"
[ "$(count_colour "$WORK/lock.png" 255,255,255)" -gt 0 ] || fail "no airliner on the lock window"
[ "$(count_colour "$WORK/lock.png" 0,0,0)" -gt $((800 * 600 - 2 * 1024)) ] || fail "the lock window is not black"
await_pictures
xdotool key q
expect_exit 10 "key mode, Q"

locked_click_only() {
    start_wine_program
    lock_wine_program 1
}
locked_click_only
xdotool key q shift+q
poll 2 ended && fail "click-only mode: Q ended the program"
press_beside_then_on_planet "click-only mode" locked_click_only
echo PASS
