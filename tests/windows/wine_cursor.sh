# The cursor over the lock window of the Windows program under Wine, as
# the X server shows it: the shuttle icon, pixel for pixel, then the solid
# black square ten seconds after the load step, the shuttle again after a
# press, and still the shuttle after each of several presses while it
# shows (the lock covers the screen, where Wine routes the presses
# through a window of its own that holds the pointer); and, stopped across
# the end of the ten seconds after a press, the black square at the resume.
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
await_cursor() { poll "$1" cursor_is "$2"; }
cursor_is() { [ "$(cursor)" = "$1" ]; }
# since_option: seconds since the option click, to a tenth.
since_option() { awk -v a="$OPTION_CLICKED" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }'; }

start_wine_program
lock_wine_program 1 # the option click created the lock window: its load step ran then
xdotool mousemove 700 20
await_cursor 3 "$SHUTTLE" || fail "the cursor over the lock window is not the shuttle: $(cursor)"
# Ten seconds after the load step, as on Linux (tests/window/cursor.sh): the
# shuttle still 8 s after it, the black square by 12 s.
sleep "$(awk -v a="$OPTION_CLICKED" -v b="$EPOCHREALTIME" 'BEGIN { t = a + 8 - b; printf "%.3f", (t > 0 ? t : 0) }')"
cursor_is "$SHUTTLE" || fail "8 s after the load step the cursor is no longer the shuttle ($(since_option) s): $(cursor)"
await_cursor "$(awk -v a="$OPTION_CLICKED" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", a + 12 - b }')" "$BLACK_SQUARE" ||
    fail "no black square within 12 s of the load step ($(since_option) s): $(cursor)"
echo "black square $(since_option) s after the option click"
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

# Stopped from 8.1 s to 12.1 s after a press (as a loaded or suspended
# machine stops it): the tick due at 10 s comes late, once, as the program
# resumes, and brings the black square then, not at the next 10 s mark.
program=$(program_process) || fail "no process of the program file $MIRUFEA in the prefix"
xdotool click 3
pressed=$EPOCHREALTIME
await_cursor 2 "$SHUTTLE" || fail "a press did not bring the shuttle back: $(cursor)"
sleep "$(awk -v a="$pressed" -v b="$EPOCHREALTIME" 'BEGIN { t = 8.1 - (b - a); printf "%.3f", (t > 0 ? t : 0) }')"
[ "$(cursor)" = "$SHUTTLE" ] || fail "8.1 s after a press: $(cursor)"
kill -STOP "$program"
sleep 4
kill -CONT "$program"
resumed=$EPOCHREALTIME
await_cursor 3 "$BLACK_SQUARE" ||
    fail "3 s after the program resumed (stopped across the 10 s after a press): the cursor is not the black square: $(cursor)"
echo "stopped across the countdown's end: the black square $(awk -v a="$resumed" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s after the resume"
running || fail "the program ended"
echo PASS
