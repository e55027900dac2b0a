# A hundred starts on an X server that resets whenever its last client
# leaves (started without -noreset), with no other client: each start
# shows the set-up window, or, if it meets the server mid-reset, says so in
# one line and exits with status 1. None aborts.
source "$(dirname "$0")/lib.sh"

start_x 640x480 24 resets

# shown_or_ended: the program's window is up, or the program has ended.
shown_or_ended() { ended || visible_window "ミルフェアドーガン" >/dev/null; }

shown=0 refused=0
for i in $(seq 100); do
    "$MIRUFEA" 2>"$WORK/stderr" &
    APP_PID=$!
    sleep 0.1 # no other client while the program connects
    poll 20 shown_or_ended || fail "start $i: neither a window nor an end in 20 s"
    if running; then
        shown=$((shown + 1))
        kill "$APP_PID" # the last client leaves: the server resets
        wait "$APP_PID" 2>/dev/null || true
        APP_PID=
        continue
    fi
    await_exit 5
    lines=$(wc -l <"$WORK/stderr")
    [ "$EXIT_STATUS" = 1 ] && [ "$lines" = 1 ] ||
        fail "start $i: status $EXIT_STATUS with $lines lines on stderr: $(head -c 600 "$WORK/stderr")"
    refused=$((refused + 1))
done
echo "$shown starts showed the window, $refused said in one line that they could not start"
[ "$shown" -ge 50 ] || fail "only $shown of 100 starts showed the window"
echo PASS
