# On sway with two outputs side by side, at scale 1 and at scale 2 (two
# pixels a point), the lock shows each output its part of the drift: the
# planet and the airliner are each seen whole on both outputs, in every
# shot of them pixel for pixel as their files hold them (each pixel
# repeated at scale 2, in buffers of the outputs' pixels), and a picture
# crossing from the first output to the second is drawn on both at
# once. On the second output a press just beside the planet as shown does
# nothing, and a press on it releases.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_sway.sh"
W=$SWAY_OUTPUT_WIDTH H=$SWAY_OUTPUT_HEIGHT

# shot FILE LEFT TOP WIDTH HEIGHT: a screenshot of that part of the
# outputs (in pixels).
shot() {
    local s=$SWAY_SCALE
    as_user grim -g "$(($2 / s)),$(($3 / s)) $(($4 / s))x$(($5 / s))" - >"$1"
}

# figure_at FILE PICTURE: "LEFT TOP" of the picture (planet or airliner)
# where the shot shows its figure whole; nothing otherwise.
figure_at() {
    local s=$SWAY_SCALE box dx dy colours
    if [ "$2" = planet ]; then
        box=$PLANET_BOX dx=$PLANET_DX dy=$PLANET_DY colours=$PLANET
    else
        box=$AIRLINER_BOX dx=$AIRLINER_DX dy=$AIRLINER_DY colours=$AIRLINER
    fi
    # shellcheck disable=SC2086 # a list of colours
    picture_at "$1" "$((${box%x*} * s))x$((${box#*x} * s))" $((dx * s)) $((dy * s)) $colours
}

# as_drawn FILE PICTURE LEFT TOP: whether the shot holds the picture there
# pixel for pixel as its file does, each pixel repeated at the scale.
as_drawn() {
    local file=$PICTURES/planet.bmp size=$((32 * SWAY_SCALE)) differ
    [ "$2" = planet ] || file="$PICTURES/airliner.ico[0]"
    convert "$1" -crop "${size}x$size+$3+$4" +repage "$WORK/drawn.png"
    convert "$file" -background black -flatten -scale $((SWAY_SCALE * 100))% "$WORK/file.png"
    differ=$(compare -metric AE "$WORK/drawn.png" "$WORK/file.png" null: 2>&1) || true
    [ "$differ" = 0 ] || { echo "$differ pixels unlike the file"; return 1; }
}

# seen_on OUTPUT: marks the pictures a shot of that output shows whole and
# as their files hold them; UNLIKE tells of each one unlike its file: every
# shot of a picture must be right.
seen_on() {
    local picture at x y
    shot "$WORK/shot.png" $(($1 * W)) 0 "$W" "$H" || return 0
    # Not where the mouse's picture is (see below): the first output's
    # corner only, blacked out and left out (blacked out on the second
    # output too, a picture passing its corner was cut by the mask, and
    # now and then a shot of it seemed unlike its file).
    if [ "$1" = 0 ]; then
        convert "$WORK/shot.png" -fill black -draw "rectangle 0,$((H - 32 * SWAY_SCALE)) $((32 * SWAY_SCALE)),$H" \
            "$WORK/output.png"
    else
        cp "$WORK/shot.png" "$WORK/output.png"
    fi
    local size=$((32 * SWAY_SCALE)) other status
    for picture in planet airliner; do
        at=$(figure_at "$WORK/output.png" $picture)
        [ -n "$at" ] || continue
        read -r x y <<<"$at"
        # One touching the corner left out tells nothing.
        [ "$1" != 0 ] || [ "$x" -ge $size ] || [ $((y + size)) -le $((H - size)) ] || continue
        # Nor does one the other picture, whole or cut off, lies over.
        other=$AIRLINER
        [ $picture = planet ] || other=$PLANET
        convert "$WORK/output.png" -crop "${size}x$size+$x+$y" +repage "$WORK/box.png"
        # shellcheck disable=SC2086 # a list of colours
        [ -z "$(box_of "$WORK/box.png" $other)" ] || continue
        if as_drawn "$WORK/output.png" $picture "$x" "$y" >"$WORK/differ"; then
            SEEN[$picture,$1]=1
        else
            UNLIKE[$picture,$1]+=" at $at: $(cat "$WORK/differ");"
        fi
    done
}

# crossing: whether a shot of the outputs' common edge shows a picture's
# figure on both sides of it, in the same rows. (Each output shows
# frames at its own pace: the halves may be of frames a little apart.)
crossing() {
    local colours left right side=$((40 * SWAY_SCALE))
    shot "$WORK/edge.png" $((W - side)) 0 $((2 * side)) "$H" || return 1
    convert "$WORK/edge.png" -crop ${side}x$H+0+0 +repage "$WORK/left.png"
    convert "$WORK/edge.png" -crop ${side}x$H+$side+0 +repage "$WORK/right.png"
    for colours in "$PLANET" "$AIRLINER"; do
        # shellcheck disable=SC2086 # a list of colours
        left=$(box_of "$WORK/left.png" $colours) && right=$(box_of "$WORK/right.png" $colours) || continue
        # Both parts lie within a picture's width of the edge, in shared
        # rows, each at least 8 points high.
        [[ $left =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] &&
            [ $((BASH_REMATCH[1] + BASH_REMATCH[3])) -ge $((8 * SWAY_SCALE)) ] &&
            [ "${BASH_REMATCH[2]}" -ge $((8 * SWAY_SCALE)) ] || continue
        local top=${BASH_REMATCH[4]} bottom=$((BASH_REMATCH[4] + BASH_REMATCH[2]))
        [[ $right =~ ^[0-9]+x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[2]}" -le $((32 * SWAY_SCALE)) ] &&
            [ "${BASH_REMATCH[1]}" -ge $((8 * SWAY_SCALE)) ] || continue
        [ "${BASH_REMATCH[3]}" -lt $bottom ] && [ $((BASH_REMATCH[3] + BASH_REMATCH[1])) -gt "$top" ] &&
            CROSSED="$colours: $left and $right" && return 0
    done
    return 1
}

for SWAY_SCALE in 1 2; do
    start_sway
    sway_lock 1
    # The mouse's picture (the shuttle, for ten seconds after the last
    # press, which sway draws into the shots) out of the way: in the first
    # output's bottom-left corner, which seen_on leaves out.
    pointer "move 0 $((H - 1))"

    declare -A SEEN=() UNLIKE=()
    deadline=$((SECONDS + 20))
    while [ ${#SEEN[@]} -lt 4 ] && [ $SECONDS -lt $deadline ]; do
        seen_on 0
        seen_on 1
    done
    for output in 0 1; do
        for picture in planet airliner; do
            [ -z "${UNLIKE[$picture,$output]:-}" ] ||
                fail "scale $SWAY_SCALE: shots of output $((output + 1)) showed the $picture unlike its file:${UNLIKE[$picture,$output]}"
            [ -n "${SEEN[$picture,$output]:-}" ] || fail "scale $SWAY_SCALE: no shot of output $((output + 1)) in 20 s" \
                "showed the $picture whole"
        done
    done
    # The pictures' buffers are at the outputs' scale: at scale 2 the
    # program made none of their size in points (WAYLAND_DEBUG's log).
    sizes=$(grep -o 'create_buffer(new id wl_buffer@[0-9]*, [0-9]*, [0-9]*, [0-9]*' "$WORK/stderr" |
        awk -F', ' '{ print $3 "x" $4 }' | sort -u | tr '\n' ' ')
    [ "$SWAY_SCALE" = 1 ] || [[ " $sizes" != *" 32x32 "* ]] ||
        fail "scale $SWAY_SCALE: a buffer of 32 x 32 pixels, a picture's size in points (buffers made: $sizes)"
    # A figure spans the edge for about 10 ms of each sweep of 600-800 ms.
    CROSSED=
    poll 30 crossing || fail "scale $SWAY_SCALE: no shot of the outputs' edge in 30 s showed a picture on both sides of it"
    echo "scale $SWAY_SCALE, crossing the edge: $CROSSED"

    outputs_covered || fail "scale $SWAY_SCALE: an output went bare ($OUTPUTS_BLACK)"
    # A press beside the planet as shown (48 points below its middle, or
    # above it near the bottom: it drifts up, so no frame showed it there
    # yet or since) does nothing.
    sway_press_planet 1 $((48 * SWAY_SCALE)) || fail "scale $SWAY_SCALE: no shot of the second output showed the planet whole"
    keeps_running "scale $SWAY_SCALE: a press beside the planet on the second output"
    sway_release_by_planet 1 "scale $SWAY_SCALE, second output"
    stop_sway
done
echo PASS
