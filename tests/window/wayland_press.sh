# On sway (two headless outputs, lib_sway.sh) a press on the lock is judged
# by the frame the compositor had presented when it was made: one press
# 3 pixels ahead of the planet's picture as a captured frame showed it
# (where the next frame shows it), and one 3 pixels behind it (where the
# frame before showed it), do nothing; one on its middle releases. Each
# press is made at once after the frame it aims at was presented, before
# the next one could be (wayland/wl_press_planet.c).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_sway.sh"

# press_planet WHERE: one press aimed at the planet (centre, ahead, behind);
# PRESSED says where and when.
press_planet() {
    as_user "$WINDOW_TEST_TOOLS/wl_press_planet" "$1" $((SWAY_OUTPUT_WIDTH * SWAY_OUTPUTS)) "$SWAY_OUTPUT_HEIGHT" 20 \
        >"$WORK/press" || fail "$1: no frame in 20 s showed the planet whole in time to press ($(tail -1 "$WORK/press"))"
    PRESSED=$(tail -1 "$WORK/press")
    grep -v '^pressed' "$WORK/press" || true # the tries that came too late, and why
}

start_sway
sway_lock 1
for where in ahead behind; do
    press_planet $where
    keeps_running "a press $where of the planet ($PRESSED)"
    echo "$where: nothing ($PRESSED)"
done
press_planet centre
await_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "a press on the planet's middle gave status $EXIT_STATUS ($PRESSED)"
echo "centre: released ($PRESSED)"
echo PASS
