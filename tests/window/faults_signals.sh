# SIGTERM, SIGINT and SIGHUP end the program promptly, on the set-up window
# and in the lock, by the signal's default (status 128 + its number), and
# leave nothing behind: no process it started, directly or not (D-Bus
# launches a session bus, whose daemons would stay, for a program that
# asks for one on a desktop without: run it with the test's bus and with
# none), and no file in its temporary and runtime folders.
# A shell script's background jobs start with SIGINT ignored, and a program
# keeps what it inherits: start it with every signal at its default, as a
# terminal would.
source "$(dirname "$0")/lib.sh"
export TMPDIR=$WORK/tmp XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$TMPDIR" "$XDG_RUNTIME_DIR"
start_x 800x600
BUS=$DBUS_SESSION_BUS_ADDRESS

# left_behind: the processes still running from the program's start: all
# it starts inherits the mark it was started with (a session bus launched
# for it leaves its parent, and the test, behind).
left_behind() {
    local pid
    for pid in $(ps -eo pid=); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "STARTED_IN=$WORK" || continue
        echo "$pid ($({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null))"
    done
}

for bus in session none; do
    if [ $bus = none ]; then unset DBUS_SESSION_BUS_ADDRESS; else export DBUS_SESSION_BUS_ADDRESS=$BUS; fi
    for phase in setup lock; do
        for signal in TERM INT HUP; do
            case="SIG$signal in the $phase, $bus bus"
            env --default-signal STARTED_IN="$WORK" "$MIRUFEA" 2>"$WORK/stderr" &
            APP_PID=$!
            wait_for_window "ミルフェアドーガン" >/dev/null || fail "$case: the set-up window did not appear"
            [ "$phase" = setup ] || lock_with 1
            kill -s "$signal" "$APP_PID"
            await_exit 3
            want=$((128 + $(kill -l "$signal")))
            [ "$EXIT_STATUS" = "$want" ] || fail "$case: status $EXIT_STATUS, not $want"
            left=$(left_behind)
            [ -z "$left" ] || fail "$case: left running: $left"
            left=$(find "$TMPDIR" "$XDG_RUNTIME_DIR" -mindepth 1)
            [ -z "$left" ] || fail "$case: left files: $left"
        done
    done
done
echo PASS
