# The cursor over the lock window as the X server shows it: the shuttle,
# pixel for pixel from its icon, and the solid black square ten seconds
# after the load step or the last press; also for a lock window created
# by an option click and shown more than ten seconds later; and for a
# program stopped across the end of the ten seconds.
. "$(dirname "$0")/lib.sh"

CURSOR_IMAGE=${WINDOW_TEST_TOOLS:?}/cursor_image
[ -x "$CURSOR_IMAGE" ] || fail "no cursor_image helper in $WINDOW_TEST_TOOLS"

# The shuttle icon's 32 x 32 image: opaque pixels in their colours,
# transparent ones not drawn at all; hot spot in the centre.
SHUTTLE=$(sort <<'EOF'
size 32 32
hotspot 16 16
opaque 670
transparent 354
partial 0
colour 0,0,0 219
colour 255,255,255 210
colour 192,192,192 107
colour 128,128,128 68
colour 128,0,0 58
colour 0,0,255 4
colour 0,0,128 4
EOF
)
BLACK_SQUARE=$(sort <<'EOF'
size 32 32
hotspot 16 16
opaque 1024
transparent 0
partial 0
colour 0,0,0 1024
EOF
)

now_ms() { local t=${EPOCHREALTIME//[!0-9]/}; echo $((t / 1000)); }
sleep_until() { # MS since the epoch
    local left=$(($1 - $(now_ms)))
    [ $left -gt 0 ] && sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
    return 0
}

cursor() { "$CURSOR_IMAGE" | sort; }

# expect_cursor NAME EXPECTED WHAT: the cursor now is the expected image.
expect_cursor() {
    local seen
    seen=$(cursor)
    [ "$seen" = "$2" ] || fail "$3: the cursor is not the $1:"$'\n'"$seen"
}

# await_cursor EXPECTED SECONDS: whether the cursor becomes the image in
# time; SEEN holds the last image.
await_cursor() {
    local deadline=$(($(now_ms) + $2 * 1000))
    while :; do
        SEEN=$(cursor)
        [ "$SEEN" = "$1" ] && return 0
        [ "$(now_ms)" -lt $deadline ] || return 1
        sleep 0.05
    done
}

# press BUTTON X Y: a press on the lock window. Right and middle presses
# cannot release the lock even when a drifting picture passes under them.
press() { xdotool mousemove "$2" "$3" click "$1"; }

# press_for_shuttle: a press on the lock window, which brings the shuttle;
# PRESSED holds its time.
press_for_shuttle() {
    press 3 400 300
    PRESSED=$(now_ms)
    await_cursor "$SHUTTLE" 1 && return 0
    echo "the press at 400,300 met a drifting picture: pressing at 600,200"
    press 2 600 200
    PRESSED=$(now_ms)
    await_cursor "$SHUTTLE" 1 || fail "a press on the lock window: the cursor is not the shuttle:"$'\n'"$SEEN"
}

start_x 800x600

# Shown at once: the shuttle from the start.
start_program
SETUP=$(wait_for_window "ミルフェアドーガン")
click_twips "$SETUP" 700 2220 # Select
click_twips "$SETUP" 700 2700 # OK, creating the lock window
await_lock_window "$SETUP"
xdotool mousemove 400 300
await_cursor "$SHUTTLE" 2 || fail "lock window shown at once: the cursor is not the shuttle:"$'\n'"$SEEN"
kill "$APP_PID"
wait "$APP_PID" || true
APP_PID=

# Created by an option click, shown eleven seconds later.
start_program
SETUP=$(wait_for_window "ミルフェアドーガン")
click_twips "$SETUP" 700 2220  # Select
click_twips "$SETUP" 2200 2820 # click only: creates the lock window, hidden
LOADED=$(now_ms)
sleep_until $((LOADED + 5000))
click_twips "$SETUP" 4000 1200 # a press on the set-up window does not count
sleep_until $((LOADED + 11000))
click_twips "$SETUP" 700 2700 # OK
await_lock_window "$SETUP"
xdotool mousemove 400 300
sleep 0.3
running || fail "the program ended"
expect_cursor "black square" "$BLACK_SQUARE" "lock window shown 11 s after its load step"

# A press at 14 s brings the shuttle. Without the restart of the countdown
# the next tick would come at 20 s, 6 s after the press.
sleep_until $((LOADED + 14000))
press_for_shuttle
running || fail "a press ended the program"

# Moving the mouse and pressing keys neither keep nor bring the shuttle.
for i in $(seq 12); do
    xdotool mousemove $((100 + 40 * i)) $((500 - 25 * i))
    [ $((i % 4)) -eq 0 ] && xdotool key a
    sleep 0.5
done
sleep_until $((PRESSED + 8000))
expect_cursor shuttle "$SHUTTLE" "8 s after the press"
await_cursor "$BLACK_SQUARE" 4 || fail "10 s after the press: the cursor is not the black square:"$'\n'"$SEEN"
running || fail "the program ended"

# Stopped from 8.1 s to 12.1 s after a press (as a loaded or suspended
# machine stops it): the tick due at 10 s comes late, once, as the program
# resumes, and brings the black square then, not at the next 10 s mark.
press_for_shuttle
sleep_until $((PRESSED + 8100))
expect_cursor shuttle "$SHUTTLE" "8.1 s after the press"
kill -STOP "$APP_PID"
sleep_until $((PRESSED + 12100))
kill -CONT "$APP_PID"
RESUMED=$(now_ms)
await_cursor "$BLACK_SQUARE" 3 ||
    fail "3 s after the program resumed (stopped across the 10 s after a press): the cursor is not the black square:"$'\n'"$SEEN"
echo "stopped across the countdown's end: the black square $(($(now_ms) - RESUMED)) ms after the resume"
running || fail "the program ended"
echo "cursor: shuttle and black square as drawn by the X server"
