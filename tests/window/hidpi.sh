# Scaled screens: at 2x the cursor is scaled like the pictures (64 x 64
# device pixels), a press just beside the planet as shown does nothing and
# one on it ends the program; at 1.5x the lock window matches the screen
# exactly. At
# 144 dpi without Qt's scaling each picture fills its 48-pixel control.
source "$(dirname "$0")/lib.sh"
start_x 1600x1200

# scale | the lock window's geometry | the cursor's size after a press |
# whether presses by the planet end it
while IFS='|' read -r scale geometry cursor presses; do
    export QT_SCALE_FACTOR=$scale
    SCALE=$scale
    start_program
    lock_with 1
    got=$(xwininfo -id "$LOCK" | awk '/Absolute upper-left [XY]:/ { p = p $NF " " } /Width:/ { w = $NF } /Height:/ { h = $NF }
                                     END { print p w "x" h }')
    [ "$got" = "$geometry" ] || fail "at ${scale}x the lock window is $got, expected $geometry"
    xdotool mousemove 5 5 click 1
    poll 3 eval '"$WINDOW_TEST_TOOLS/cursor_image" | grep -qx "size $cursor"' ||
        fail "at ${scale}x the cursor is $("$WINDOW_TEST_TOOLS/cursor_image" | head -1), expected $cursor"
    if [ "$presses" = yes ]; then
        press_beside_planet "at ${scale}x"
        press_on_planet "at ${scale}x"
        continue
    fi
    kill "$APP_PID"
    await_exit 5
done <<'CASES'
2|0 0 1600x1200|64 64|yes
1.5|0 0 1600x1200|48 48|no
CASES
unset QT_SCALE_FACTOR

# planet_outline: the size of the box around the planet's magenta outline
# (24 x 25 pixels in its 32-pixel picture; 36 x 38 repeated to 48).
planet_outline() {
    screenshot "$WORK/dpi.png"
    convert "$WORK/dpi.png" -fill black +opaque "rgb(255,0,255)" -format %@ info: 2>/dev/null | cut -d+ -f1
}
export QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0
SCALE=1.5
start_program
lock_with 1
for _ in $(seq 20); do
    outline=$(planet_outline)
    [ "$outline" = 36x38 ] && break
done
[ "$outline" = 36x38 ] || fail "at 144 dpi the planet's outline is $outline, expected 36x38"
kill "$APP_PID"
await_exit 5
echo PASS
