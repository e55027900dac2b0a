# The drift as the screen shows it, shared by the X11 and the Wine tests.
# On a 640 x 480 screen (9600 x 7200 twips) the planet's lefts are
# multiples of 150 twips and its tops of 30, so whole multiples of 10 and 2
# pixels; the airliner's lefts are 100 + 200k twips and its tops 1 + 151k,
# each shown at the nearest pixel. Source it after lib.sh.

# The pixels the airliner's positions land on: twips / 15, to the nearest.
nearest_pixels() { # FIRST STEP COUNT
    local k
    for k in $(seq 0 "$3"); do echo -n " $(((2 * ($1 + k * $2) + 15) / 30))"; done
    echo " "
}
AIRLINER_LEFTS=$(nearest_pixels 100 200 48)
AIRLINER_TOPS=$(nearest_pixels 1 151 48)

# check_drift: on the lock of a 640 x 480 screen, screenshots until each
# picture was seen whole at five places at least, every one of them a
# place the drift puts it at.
check_drift() {
    local i x y
    planets=() airliners=()
    distinct() { printf '%s\n' "$@" | sort -u | wc -l; }
    # Screenshots until both were seen at several places (a slow machine takes
    # fewer shots per sweep, so it may need more of them).
    for i in $(seq 80); do
        [ "$(distinct "${planets[@]}")" -ge 5 ] && [ "$(distinct "${airliners[@]}")" -ge 5 ] && break
        screenshot "$WORK/drift.png"
        read -r x y < <(planet_at "$WORK/drift.png") || true
        if [ -n "${x:-}" ]; then
            [ $((x % 10)) = 0 ] && [ "$x" -ge 0 ] && [ "$x" -le 630 ] || fail "planet at left $x px"
            [ $((y % 2)) = 0 ] && [ "$y" -ge -8 ] && [ "$y" -le 478 ] || fail "planet at top $y px"
            planets+=("$x,$y")
        fi
        x= y=
        read -r x y < <(airliner_at "$WORK/drift.png") || true
        if [ -n "${x:-}" ]; then
            [[ $AIRLINER_LEFTS == *" $x "* ]] || fail "airliner at left $x px"
            [[ $AIRLINER_TOPS == *" $y "* ]] || fail "airliner at top $y px"
            airliners+=("$x,$y")
        fi
        x= y=
        sleep 0.05
    done
    [ "$(distinct "${planets[@]}")" -ge 5 ] || fail "planet seen at too few places: ${planets[*]}"
    [ "$(distinct "${airliners[@]}")" -ge 5 ] || fail "airliner seen at too few places: ${airliners[*]}"
    echo "planet at ${planets[*]}"
    echo "airliner at ${airliners[*]}"
}
