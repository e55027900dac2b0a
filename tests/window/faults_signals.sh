# SIGTERM, SIGINT and SIGHUP end the program promptly, on the set-up window
# and in the lock, by the signal's default (status 128 + its number), and
# leave no process and no file behind in its temporary and runtime folders.
# A shell script's background jobs start with SIGINT ignored, and a program
# keeps what it inherits: start it with every signal at its default, as a
# terminal would.
source "$(dirname "$0")/lib.sh"
export TMPDIR=$WORK/tmp XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$TMPDIR" "$XDG_RUNTIME_DIR"
start_x 800x600
for phase in setup lock; do
    for signal in TERM INT HUP; do
        env --default-signal "$MIRUFEA" 2>"$WORK/stderr" &
        APP_PID=$!
        wait_for_window "ミルフェアドーガン" >/dev/null || fail "the set-up window did not appear"
        [ "$phase" = setup ] || lock_with 1
        pid=$APP_PID
        children=$(pgrep -P "$pid" || true)
        kill -s "$signal" "$pid"
        await_exit 3
        want=$((128 + $(kill -l "$signal")))
        [ "$EXIT_STATUS" = "$want" ] || fail "SIG$signal in the $phase: status $EXIT_STATUS, not $want"
        for child in $children; do
            ! kill -0 "$child" 2>/dev/null || fail "SIG$signal in the $phase left process $child"
        done
        left=$(find "$TMPDIR" "$XDG_RUNTIME_DIR" -mindepth 1)
        [ -z "$left" ] || fail "SIG$signal in the $phase left files: $left"
    done
done
echo PASS
