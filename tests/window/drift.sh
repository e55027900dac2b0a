# The drift on the real lock window. On a 640 x 480 screen (9600 x 7200
# twips) the planet's lefts are multiples of 150 twips and its tops of 30,
# so whole multiples of 10 and 2 pixels; the airliner's lefts are 100 + 200k
# twips and its tops 1 + 151k, each shown at the nearest pixel. Then, when
# Xephyr is at hand, the screen grows and shrinks under a running lock: the
# window follows the screen, and the planet drifts across the new width.
source "$(dirname "$0")/lib.sh"

# Where the figures lie in the pictures: the planet's magenta outline spans
# x 2-25, y 4-28; the airliner's white and greys x 1-30, y 4-28.
PLANET="255,0,255"
PLANET_BOX=24x25 PLANET_DX=2 PLANET_DY=4
AIRLINER="255,255,255 192,192,192 128,128,128"
AIRLINER_BOX=30x25 AIRLINER_DX=1 AIRLINER_DY=4

# picture_at FILE BOX DX DY COLOURS...: "LEFT TOP" in pixels of the picture
# whose figure, drawn in those colours, shows whole and uncovered in the
# shot (its box has exactly the size BOX); nothing otherwise.
picture_at() {
    local file=$1 size=$2 dx=$3 dy=$4 c box
    shift 4
    local marks=()
    for c in $@; do marks+=(-opaque "rgb($c)"); done
    box=$(convert "$file" -fill "rgb(1,2,3)" "${marks[@]}" -fill black +opaque "rgb(1,2,3)" -format %@ info: 2>/dev/null) || return 0
    [[ $box =~ ^([0-9]+x[0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" = "$size" ] || return 0
    echo "$((BASH_REMATCH[2] - dx)) $((BASH_REMATCH[3] - dy))"
}
planet_at() { picture_at "$1" $PLANET_BOX $PLANET_DX $PLANET_DY $PLANET; }
airliner_at() { picture_at "$1" $AIRLINER_BOX $AIRLINER_DX $AIRLINER_DY $AIRLINER; }

# The pixels the airliner's positions land on: twips / 15, to the nearest.
nearest_pixels() { # FIRST STEP COUNT
    local k
    for k in $(seq 0 "$3"); do echo -n " $(((2 * ($1 + k * $2) + 15) / 30))"; done
    echo " "
}
AIRLINER_LEFTS=$(nearest_pixels 100 200 48)
AIRLINER_TOPS=$(nearest_pixels 1 151 48)

start_x 640x480
start_program
lock_with 1
await_pictures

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
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=

# ---- The screen's size changes under the running lock ----
if ! command -v Xephyr >/dev/null || ! command -v xrandr >/dev/null; then
    echo "resize part not run: it needs Xephyr and xrandr (packages xserver-xephyr, x11-xserver-utils)"
    echo PASS
    exit 0
fi

# A nested X server (in a window of the 640 x 480 one) whose screen size
# RandR can change, as on a real display. (Resizing its window instead
# reports each new size to Qt only at the next change: Xephyr's own lag.)
Xephyr -displayfd 4 -resizeable -screen 640x480 -nolisten tcp 4>"$WORK/nested" 2>"$WORK/xephyr.log" &
XEPHYR_PID=$!
trap 'kill $XEPHYR_PID 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 200); do [ -s "$WORK/nested" ] && break; sleep 0.05; done
[ -s "$WORK/nested" ] || fail "Xephyr did not start"
export DISPLAY=":$(cat "$WORK/nested")"

resize_screen() { # WIDTH HEIGHT: waits until the lock window covers it again
    xrandr -s "$1x$2" 2>/dev/null
    for _ in $(seq 100); do
        eval "$(xdotool getwindowgeometry --shell "$LOCK")"
        [ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,$1,$2" ] && return 0
        sleep 0.05
    done
    fail "after resizing the screen to $1 x $2 the lock window is at $X,$Y size ${WIDTH}x$HEIGHT"
}

start_program
lock_with 1
resize_screen 800 600
# 12000 twips wide: the planet now also shows right of 630 px, at 640 to 770.
beyond=
for i in $(seq 80); do
    screenshot "$WORK/wide.png"
    read -r x y < <(planet_at "$WORK/wide.png") || true
    if [ -n "${x:-}" ]; then
        [ $((x % 10)) = 0 ] && [ "$x" -le 790 ] || fail "800 px wide screen: planet at left $x px"
        [ "$x" -gt 630 ] && { beyond=$x; break; }
    fi
    x= y=
done
[ -n "$beyond" ] || fail "800 px wide screen: the planet never went right of 630 px"
echo "800 px wide screen: planet at left $beyond px"
resize_screen 640 480
running || fail "the program ended when the screen shrank"
echo PASS
