# The cursor over the lock window of the Windows program under Wine, as
# the X server shows it: the shuttle icon, pixel for pixel, then the solid
# black square ten seconds after the load step, the shuttle again after a
# press, and still the shuttle after each of several presses while it
# shows (the lock covers the screen, where Wine routes the presses
# through a window of its own that holds the pointer).
source "$(dirname "$0")/wine.sh"
CURSOR_IMAGE=${WINDOW_TEST_TOOLS:?}/cursor_image
[ -x "$CURSOR_IMAGE" ] || fail "no cursor_image helper in $WINDOW_TEST_TOOLS"
start_x 800x600

# The icons' 32 x 32 images as cursors: opaque pixels in their colours,
# transparent ones not drawn, hot spot in the centre.
counts() { tr '|' '\n' | sort | paste -sd'|'; }
SHUTTLE=$(counts <<<"size 32 32|hotspot 16 16|opaque 670|transparent 354|partial 0|colour 0,0,0 219|colour 255,255,255 210|colour 192,192,192 107|colour 128,128,128 68|colour 128,0,0 58|colour 0,0,255 4|colour 0,0,128 4")
BLACK_SQUARE=$(counts <<<"size 32 32|hotspot 16 16|opaque 1024|transparent 0|partial 0|colour 0,0,0 1024")
cursor() { "$CURSOR_IMAGE" | paste -sd'|' | counts; }

# await_cursor SECONDS WANT: waits until the cursor is WANT.
await_cursor() {
    local deadline=$((SECONDS + $1))
    while [ $SECONDS -le "$deadline" ]; do
        [ "$(cursor)" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

start_wine_program
lock_wine_program 1 # the option click created the lock window: its load step ran then
xdotool mousemove 700 20
await_cursor 3 "$SHUTTLE" || fail "the cursor over the lock window is not the shuttle: $(cursor)"
await_cursor 15 "$BLACK_SQUARE" || fail "no black square 10 s after the load step: $(cursor)"
after=$(awk -v a="$OPTION_CLICKED" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
awk -v t="$after" 'BEGIN { exit !(t >= 9.8 && t <= 14) }' || fail "the black square came $after s after the option click"
echo "black square $after s after the option click"
# A right press (a picture passing under the pointer takes no press).
for _ in 1 2 3; do
    xdotool click 3
    await_cursor 2 "$SHUTTLE" && break
done
[ "$(cursor)" = "$SHUTTLE" ] || fail "a press did not bring the shuttle back: $(cursor)"
# Presses while the shuttle shows, right and middle, each followed by a
# second of looks at the cursor.
for button in 3 2 3 2 3; do
    xdotool click "$button"
    for _ in $(seq 10); do
        [ "$(cursor)" = "$SHUTTLE" ] || fail "after a press (button $button) while the shuttle showed: $(cursor)"
        sleep 0.1
    done
done
running || fail "the program ended"
echo PASS
