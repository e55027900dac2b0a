# A press on the planet where the screen shows it releases the lock even
# when the X server stalls between the look and the press: the program's
# frames sent meanwhile are drawn only after the press, and the press
# counts on the frame the server showed (its event's sequence number says
# which requests it had carried out), not on the frames sent since. A
# press beside the planet as shown, under the same stall, does nothing.
source "$(dirname "$0")/lib.sh"

start_x
start_program
lock_with 1
# press_planet holds the server for 200 ms, some twelve frames.
"$WINDOW_TEST_TOOLS/press_planet" 300 10 behind 200 || fail "the planet did not pass"
keeps_running "a press beside the planet as shown, the server stalled,"
"$WINDOW_TEST_TOOLS/press_planet" 300 10 0 200 || fail "the planet did not pass"
expect_exit 3 "a press on the planet as shown, the server stalled"
echo PASS
