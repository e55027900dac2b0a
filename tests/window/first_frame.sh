# The lock's first frames show the pictures at once: never a black screen
# without them, in a lock window made by "OK" (both pictures at their
# first places) or made earlier by an option click (where the pictures
# already drift, hidden; the planet may then show only a strip at an edge,
# so one of the two suffices there).
source "$(dirname "$0")/lib.sh"

start_x 640x480
xsetroot -solid "#4060a0" # not black: only the lock window is
for option in none 1; do
    need=both
    [ "$option" = none ] || need=any
    for round in 1 2 3; do
        start_program
        "$WINDOW_TEST_TOOLS/first_frames" 5 20 $need >"$WORK/frames" &
        watcher=$!
        sleep 0.2
        lock_with "$option"
        status=0
        wait "$watcher" || status=$?
        sed "s/^/option $option, round $round: /" "$WORK/frames" | head -2
        [ "$status" = 0 ] || fail "option $option: a first frame of the lock lacked a picture: $(cat "$WORK/frames")"
        kill "$APP_PID"
        await_exit 5
    done
done
echo PASS
