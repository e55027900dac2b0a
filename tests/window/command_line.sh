# The command line: --help and --version answer on stdout with status 0,
# anything else gets one line on stderr and status 2; none of them opens
# a window, and Qt never sees the arguments.
source "$(dirname "$0")/lib.sh"
start_x 640x480

# Every window created on the server shows up here as a CreateNotify.
stdbuf -oL xev -root -event substructure >>"$WORK/xev.log" 2>&1 &
HELPERS+=($!)
# Ready once it sees a window of our own.
probe_seen() {
    "$WINDOW_TEST_TOOLS/x_window" ready 1 1 000000 >/dev/null 2>&1 &
    local probe=$!
    sleep 0.1
    kill $probe
    grep -q CreateNotify "$WORK/xev.log"
}
poll 5 probe_seen || fail "xev sees no windows"

# arguments | status | stream with the answer | its first words
while IFS='|' read -r args status stream first; do
    : >"$WORK/xev.log"
    set +e
    # shellcheck disable=SC2086
    timeout 10 "$MIRUFEA" $args >"$WORK/out" 2>"$WORK/err"
    got=$?
    set -e
    [ "$got" = "$status" ] || fail "'$args': status $got, expected $status"
    other=$([ "$stream" = out ] && echo err || echo out)
    [ -s "$WORK/$other" ] && fail "'$args': unexpected std$other: $(cat "$WORK/$other")"
    head -1 "$WORK/$stream" | grep -q "^$first" || fail "'$args': std$stream was: $(cat "$WORK/$stream")"
    [ "$status" = 2 ] && [ "$(wc -l <"$WORK/err")" != 1 ] && fail "'$args': more than one line on stderr"
    grep -q CreateNotify "$WORK/xev.log" && fail "'$args': a window was created"
done <<'CASES'
--help|0|out|Usage: mirufea
--version|0|out|mirufea 1\.
-reverse|2|err|mirufea: unknown argument '-reverse'
-platform offscreen|2|err|mirufea: unknown argument '-platform'
x|2|err|mirufea: unknown argument 'x'
CASES

# Without arguments it runs and opens its window (so the watch above sees windows).
: >"$WORK/xev.log"
start_program
poll 5 grep -q CreateNotify "$WORK/xev.log" || fail "no window seen when started without arguments"
echo PASS
