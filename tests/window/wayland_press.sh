# On sway a press on the lock is judged by the frame the compositor had
# presented when it was made: one press 3 pixels ahead of the planet's
# picture as the compositor last presented it (where the next frame shows
# it), and one 3 pixels behind it (where the frame before showed it), do
# nothing; one on its middle releases. What was presented, where and when,
# is the compositor's own word in the program's WAYLAND_DEBUG log; a press
# counts as aimed only when its stamp lies between that frame's
# presentation and the next one's (wayland/press_presented.py), and one
# that did not is made again, saying why. sway runs with its outputs as
# windows on an Xvfb (lib_sway.sh): its own headless outputs present no
# frame (every feedback is discarded), and there a press is judged by
# every frame that may have been on the screen. Skips where sway tells of
# no frame presented even so.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_sway.sh"

# told_presented: whether the program heard of a frame presented.
told_presented() { grep -q 'wp_presentation_feedback@[0-9]*\.presented(' "$WORK/stderr"; }

# lock: the program up to the lock in click-only mode, frames presented.
lock() {
    sway_lock 1
    poll 5 told_presented || skip "sway tells of no frame presented (every presentation feedback discarded)"
}

# press WHERE: one press aimed at the planet as last presented (centre,
# ahead, behind); AIMED is the tool's word on it, and says "late" where
# the press may have met another frame.
press() {
    AIMED=$(python3 "$(dirname "$0")/wayland/press_presented.py" "$WORK/stderr" "$WORK/pointer" "$1" 20 2>&1) ||
        fail "$1: $AIMED"
    SWAY_POINTER_LINES=$((SWAY_POINTER_LINES + 2))
    poll 5 pointer_answered || fail "the virtual pointer did not answer"
}

SWAY_BACKEND=x11
start_sway
lock
for where in ahead behind centre; do
    for try in 1 2 3 4 5 6 7 8 9 10; do
        press $where
        if [[ $AIMED == aimed* ]]; then break; fi
        echo "$where, press $try: $AIMED; again"
        # A press that may have met another frame settles nothing: the
        # program may even have ended by it.
        await_exit 1
        [ "$EXIT_STATUS" = running ] || lock
    done
    [[ $AIMED == aimed* ]] || fail "$where: no press of 10 met the frame it aimed at ($AIMED)"
    if [ $where = centre ]; then
        await_exit 5
        [ "$EXIT_STATUS" = 0 ] || fail "a press on the planet's middle gave status $EXIT_STATUS ($AIMED)"
        echo "centre: released ($AIMED)"
    else
        keeps_running "a press $where of the planet ($AIMED)"
        echo "$where: nothing ($AIMED)"
    fi
done
echo PASS
