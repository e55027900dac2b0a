# A stalled program (SIGSTOP, then SIGCONT 3 s later, as a loaded or
# suspended machine does to it) makes up no ticks: the planet goes on from
# where it stood, one tick on, not 120 vertical ticks (240 px) further. The
# cursor's tick due in a stall comes at the resume (cursor.sh).
source "$(dirname "$0")/lib.sh"

start_x 640x480
start_program
lock_with 1
await_pictures

# top FILE: the planet's top in the shot, if it shows.
top() { local x y; read -r x y < <(planet_box "$1") || true; echo "${y:-}"; }

checked=0
for attempt in $(seq 5); do
    kill -STOP "$APP_PID"
    sleep 0.2
    screenshot "$WORK/stopped.png"
    before=$(top "$WORK/stopped.png")
    sleep 2.8
    kill -CONT "$APP_PID"
    start=$(date +%s%N)
    sleep 0.1 # a few frames
    screenshot "$WORK/resumed.png"
    elapsed=$((($(date +%s%N) - start) / 1000000))
    after=$(top "$WORK/resumed.png")
    [ -n "$before" ] && [ -n "$after" ] || continue
    # The planet rises 2 px per 25 ms tick: one late tick at the resume,
    # then those of the time the shot took, a few at most.
    moved=$((before - after)) allowed=$((2 * (elapsed / 25 + 2)))
    echo "stall $attempt: planet top $before px, $elapsed ms after SIGCONT at $after px"
    [ "$moved" -lt 0 ] && continue # its sweep ended: it re-entered at the bottom
    [ "$moved" -le "$allowed" ] || fail "after a 3 s stall the planet rose $moved px (at most $allowed expected)"
    checked=$((checked + 1))
    [ "$checked" -ge 2 ] && break
done
[ "$checked" -ge 2 ] || fail "the planet could not be followed across a stall"
running || fail "the program ended"
echo PASS
