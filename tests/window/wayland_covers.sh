# On sway with two outputs, the black cover of the second output is the
# lock's as much as the lock's own surface is: the mouse's picture over it
# turns into the black square ten seconds after the last press, and a
# press on the cover beside the pictures brings the shuttle back; with the
# keyboard on the cover, Q releases in key mode and does nothing in
# click-only mode. An output added while the lock runs is covered within a
# frame or two and shows its part of the drift, one window of the program
# on each output, and a press on the planet on the second output releases.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_sway.sh"
W=$SWAY_OUTPUT_WIDTH H=$SWAY_OUTPUT_HEIGHT
# A point on the second output's cover, in its bottom-right corner, and
# one on the lock's own surface, in the first output's bottom-left one.
CX=$((2 * W - 24)) CY=$((H - 24)) OX=24 OY=$((H - 24))
SHUTTLE_RED="128,0,0" # the shuttle's own colour: neither picture has it

# shuttle_shown [X Y]: whether a shot of the mouse's picture around the
# point (CX, CY unless given) shows the shuttle (its dark red).
shuttle_shown() {
    local x=${1:-$CX} y=${2:-$CY}
    SHUTTLE_PIXELS=
    as_user grim -g "$((x - 16)),$((y - 16)) 32x32" - >"$WORK/cursor.png" || return 1
    SHUTTLE_PIXELS=$(count_colour "$WORK/cursor.png" "$SHUTTLE_RED")
    [ "$SHUTTLE_PIXELS" -ge 40 ]
}
# shuttle_gone [X Y]: whether a shot there shows none of the shuttle.
shuttle_gone() { ! shuttle_shown "$@" && [ -n "$SHUTTLE_PIXELS" ] && [ "$SHUTTLE_PIXELS" = 0 ]; }

# corner_clear: whether a shot of the corner around the point shows
# nothing but black (no picture near enough to drift under it soon).
corner_clear() {
    as_user grim -g "$((CX - 150)),$((CY - 150)) 150x150" - >"$WORK/corner.png" || return 1
    convert "$WORK/corner.png" -fill black -draw "rectangle 110,110 150,150" "$WORK/corner.png"
    [ "$(count_colour "$WORK/corner.png" 0,0,0)" = $((150 * 150)) ]
}

# focused_output: the name of the output whose window has the keyboard.
focused_output() {
    sway_ipc -t get_tree | python3 -c '
import json, sys
def walk(n, on):
    if n.get("type") == "output": on = n.get("name")
    if n.get("focused") and n.get("type") in ("con", "floating_con"): print(on); return True
    return any(walk(c, on) for c in n.get("nodes", []) + n.get("floating_nodes", []))
walk(json.load(sys.stdin), None)'
}
keyboard_on_second() { [ "$(focused_output)" = HEADLESS-2 ]; }

start_sway
# mode | whether Q on the second output's cover releases
while read -r mode releases; do
    sway_lock "$mode"
    [ "$(sway_windows_of_program HEADLESS-2)" = 1 ] || fail "mode $mode: not one window of the program on the second output"
    # The mouse's picture turns black over the lock's own surface, and
    # stays black as it moves onto the second output's cover.
    pointer "move $OX $OY"
    poll 3 shuttle_shown $OX $OY || fail "mode $mode: no shuttle over the lock ($SHUTTLE_PIXELS of its pixels)"
    # Ten seconds after OK, the last press; a shot takes tens of milliseconds.
    poll 14 shuttle_gone $OX $OY || fail "mode $mode: the shuttle over the lock stayed 14 s after OK"
    pointer "move $CX $CY"
    ! poll 1 shuttle_shown || fail "mode $mode: the shuttle came back as the mouse went onto the second output's cover"
    poll 5 corner_clear || fail "mode $mode: a picture stayed in the second output's corner for 5 s"
    pointer click
    poll 2 shuttle_shown || fail "mode $mode: a press on the second output's cover did not bring the shuttle back"
    keeps_running "mode $mode: a press on the second output's cover beside the pictures"
    sway_ipc focus output HEADLESS-2 >/dev/null
    poll 5 keyboard_on_second || fail "mode $mode: the keyboard is not on the second output's cover ($(focused_output) has it)"
    key q
    if [ "$releases" = yes ]; then
        expect_exit 5 "mode $mode: Q on the second output's cover"
        continue
    fi
    keeps_running "mode $mode: Q on the second output's cover"
done <<'CASES'
0 yes
1 no
CASES

# The click-only lock still runs: an output comes, at 1600,0.
sway_add_output
added=$SWAY_ADDED
SWAY_OUTPUTS=3
poll 5 sway_outputs_ready || fail "sway did not show the output $added beside the others"
# Within a frame or two; each shot of the three takes up to 2 s on a
# loaded machine (see sway_lock).
poll 10 outputs_covered || fail "an output added is bare 10 s after it came ($OUTPUTS_BLACK)"
[ "$(sway_windows_of_program "$added")" = 1 ] || fail "not one window of the program on the output added"
# A figure on it: the drift spans the new output too (a sweep of the
# desktop takes a second or two).
third_drift() {
    as_user grim -g "$((2 * W)),0 ${W}x$H" - >"$WORK/third.png" || return 1
    # shellcheck disable=SC2086 # a list of colours
    box_of "$WORK/third.png" $PLANET >/dev/null || box_of "$WORK/third.png" $AIRLINER >/dev/null
}
poll 30 third_drift || fail "no shot of the output added in 30 s showed a picture"
echo "added $added: covered, with its part of the drift"

sway_pointer_across 3
[ "$(sway_windows_of_program)" = 3 ] || fail "the program has $(sway_windows_of_program) windows on three outputs"
sway_release_by_planet 1 "with $added come"
echo PASS
