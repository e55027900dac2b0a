# The lock window's frames as the X server draws them are the model's
# drawing, pixel for pixel, shot after shot over many frames: the two
# pictures apart, overlapping, and partly off the window (frames_check.cpp).
source "$(dirname "$0")/lib.sh"
start_x 320x240
"$WINDOW_TEST_TOOLS/frames_check" 600 >"$WORK/frames.out" 2>"$WORK/stderr" ||
    fail "$(cat "$WORK/frames.out") $(tail -3 "$WORK/stderr")"
cat "$WORK/frames.out"
echo PASS
