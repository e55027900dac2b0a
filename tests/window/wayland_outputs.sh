# On sway with two outputs side by side the lock shows each output its
# part of the drift: the planet and the airliner are each seen whole on
# both outputs, and a picture crossing from the first output to the second
# is drawn on both at once. On the second output a press just beside the
# planet as shown does nothing, and a press on it releases.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_sway.sh"

start_sway
sway_lock 1
W=$SWAY_OUTPUT_WIDTH H=$SWAY_OUTPUT_HEIGHT
# The mouse's picture (the shuttle, for ten seconds after the last press,
# which sway draws into the shots) out of the way: in the first output's
# bottom-left corner, which the shots leave out.
pointer "move 0 $((H - 1))"

# seen_on OUTPUT: marks the pictures a shot of that output shows whole.
declare -A SEEN=()
seen_on() {
    as_user grim -g "$(($1 * W)),0 ${W}x$H" - >"$WORK/shot.png" || return 0
    convert "$WORK/shot.png" -fill black -draw "rectangle 0,$((H - 32)) 32,$H" "$WORK/output.png"
    [ -z "$(planet_at "$WORK/output.png")" ] || SEEN[planet,$1]=1
    [ -z "$(airliner_at "$WORK/output.png")" ] || SEEN[airliner,$1]=1
}

# box_of FILE COLOURS...: the box around the pixels of those colours
# ("WxH+X+Y"); nothing when there are none.
box_of() {
    local file=$1 c box marks=()
    shift
    for c in "$@"; do marks+=(-opaque "rgb($c)"); done
    box=$(convert "$file" -fill "rgb(1,2,3)" "${marks[@]}" -fill black +opaque "rgb(1,2,3)" -format %@ info: 2>/dev/null)
    [[ $box =~ ^[1-9] ]] && echo "$box"
}

# crossing: whether a shot of the outputs' common edge shows a picture's
# figure on both sides of it, in the same rows. (Each output shows
# frames at its own pace: the halves may be of frames a little apart.)
crossing() {
    local colours left right
    as_user grim -g "$((W - 40)),0 80x$H" - >"$WORK/edge.png" || return 1
    convert "$WORK/edge.png" -crop 40x$H+0+0 +repage "$WORK/left.png"
    convert "$WORK/edge.png" -crop 40x$H+40+0 +repage "$WORK/right.png"
    for colours in "$PLANET" "$AIRLINER"; do
        # shellcheck disable=SC2086 # a list of colours
        left=$(box_of "$WORK/left.png" $colours) && right=$(box_of "$WORK/right.png" $colours) || continue
        # Both parts lie within a picture's width of the edge, in shared rows.
        [[ $left =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ $((BASH_REMATCH[1] + BASH_REMATCH[3])) -ge 8 ] || continue
        local top=${BASH_REMATCH[4]} bottom=$((BASH_REMATCH[4] + BASH_REMATCH[2]))
        [[ $right =~ ^[0-9]+x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[2]}" -le 32 ] || continue
        [ "${BASH_REMATCH[3]}" -lt $bottom ] && [ $((BASH_REMATCH[3] + BASH_REMATCH[1])) -gt "$top" ] &&
            CROSSED="$colours: $left and $right" && return 0
    done
    return 1
}

deadline=$((SECONDS + 20))
while [ ${#SEEN[@]} -lt 4 ] && [ $SECONDS -lt $deadline ]; do
    seen_on 0
    seen_on 1
done
for output in 0 1; do
    for picture in planet airliner; do
        [ -n "${SEEN[$picture,$output]:-}" ] || fail "no shot of output $((output + 1)) in 20 s showed the $picture whole"
    done
done
# A figure spans the edge for about 10 ms of each sweep of 600-800 ms.
CROSSED=
poll 30 crossing || fail "no shot of the outputs' edge in 30 s showed a picture on both sides of it"
echo "crossing the edge: $CROSSED"

outputs_covered || fail "an output went bare ($OUTPUTS_BLACK)"
# A press beside the planet as shown (48 pixels below its middle: it
# drifts up, so no frame showed it there) does nothing.
sway_press_planet 1 48 || fail "no shot of the second output showed the planet whole"
await_exit 1
[ "$EXIT_STATUS" = running ] || fail "a press beside the planet on the second output gave status $EXIT_STATUS"
# grim takes tens of milliseconds for a shot, in which the planet drifts
# on: a press may come after the frame it was aimed at has gone.
for press in 1 2 3 4 5; do
    sway_press_planet 1 || fail "no shot of the second output showed the planet whole"
    await_exit 2
    [ "$EXIT_STATUS" = running ] || break
done
[ "$EXIT_STATUS" = 0 ] || fail "$press presses on the planet as the second output shows it gave status $EXIT_STATUS"
echo "released by press $press on the planet on the second output"
echo PASS
