# The command line of the Windows program under Wine: help (/? and
# --help), the version, and the refusal of anything else, answered on
# the console it was started from (a terminal, or cmd), and in a message
# box when it has none.
source "$(dirname "$0")/wine.sh"
start_x
export LOCPATH=$WINE_RUN/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 2>/dev/null
PROGRAM_WIN="Z:${MIRUFEA//\//\\}"

# ask EXPECTED_STATUS STDOUT_START STDERR_START COMMAND...: runs COMMAND and
# checks its status and the beginning of what it wrote.
ask() {
    local status=0 expected=$1 out=$2 err=$3
    shift 3
    "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" = "$expected" ] || fail "$*: status $status, expected $expected; stderr: $(head -c 600 "$WORK/err")"
    [ "$(tr -d '\r' <"$WORK/out" | head -c ${#out})" = "$out" ] || fail "$*: wrote '$(head -c 80 "$WORK/out")'"
    [ "$(tr -d '\r' <"$WORK/err" | head -c ${#err})" = "$err" ] || fail "$*: wrote on stderr '$(head -c 80 "$WORK/err")'"
}

# From a terminal.
ask 0 "Usage: mirufea" "" "$WINE" "$MIRUFEA" /?
grep -q '^  /? ' "$WORK/out" || fail "the help does not list /?"
grep -q 'press the Q key' "$WORK/out" || fail "the help does not name the release letter"
ask 0 "Usage: mirufea" "" "$WINE" "$MIRUFEA" --help
ask 0 "mirufea 1.0.0" "" "$WINE" "$MIRUFEA" --version
ask 2 "" "mirufea: unknown argument '/x' (try /?)" "$WINE" "$MIRUFEA" /x
# From a Windows console program.
ask 0 "Usage: mirufea" "" "$WINE" cmd /c "$PROGRAM_WIN" /?

# Started as Explorer starts it (start: no console, no output handed
# over): a message box, which the program waits on, then the same status.
for case in "0 /?" "2 /x"; do
    read -r expected argument <<<"$case"
    "$WINE" start /wait /unix "$MIRUFEA" "$argument" >"$WORK/out" 2>&1 &
    APP_PID=$!
    wait_for_window "ミルフェアドーガン" >/dev/null || fail "$argument without a console: no message box"
    sleep 0.5
    running || fail "$argument without a console: the program did not wait for the message box"
    xdotool key Return
    await_exit 10
    [ "$EXIT_STATUS" = "$expected" ] || fail "$argument without a console: status $EXIT_STATUS, expected $expected"
    [ ! -s "$WORK/out" ] || fail "$argument without a console: wrote '$(head -c 80 "$WORK/out")'"
done
echo PASS
