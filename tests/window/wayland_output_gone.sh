# On sway with three outputs, an output taken away while the lock runs
# breaks nothing: the program runs on, the two left are covered, it has a
# window on each of them and none for the output gone, and a press on the
# planet on the second output releases.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_sway.sh"

start_sway
# sway 1.7's headless outputs may refuse to go ("Failed to commit output").
sway_add_output
sway_ipc output "$SWAY_ADDED" disable >/dev/null
if poll 3 sway_output_active "$SWAY_ADDED"; then
    ! poll 2 sway_output_active "$SWAY_ADDED" ||
        skip "sway cannot take an output away here ($(grep -m1 'Failed to commit output' "$WORK/sway.log" || echo 'it stays active'))"
fi
sway_ipc output "$SWAY_ADDED" enable >/dev/null
SWAY_OUTPUTS=3
poll 5 sway_outputs_ready || fail "sway did not show the output $SWAY_ADDED again"
sway_pointer_across 3

sway_lock 1
[ "$(sway_windows_of_program)" = 3 ] || fail "the program has $(sway_windows_of_program) windows on three outputs"
sway_ipc output "$SWAY_ADDED" disable >/dev/null
SWAY_OUTPUTS=2
poll 5 sway_outputs_ready || fail "sway still shows the output $SWAY_ADDED"
sway_pointer_across 2
poll 3 outputs_covered || fail "an output is bare after another went ($OUTPUTS_BLACK)"
keeps_running "an output going"
outputs_covered || fail "an output went bare after another went ($OUTPUTS_BLACK)"
[ "$(sway_windows_of_program)" = 2 ] || fail "the program has $(sway_windows_of_program) windows on two outputs"
sway_release_by_planet 1 "after $SWAY_ADDED went"
echo PASS
