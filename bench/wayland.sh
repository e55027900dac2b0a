#!/usr/bin/env bash
# The Wayland rows of the benchmark table, run by run.sh: the program
# (lock_bench, which clicks its own way to the lock: these compositors take
# no input from the script) and the plain Wayland floor (wayland_floor.c)
# at 1920 x 1080 under weston's headless back end (pixman renderer, so it
# composes as a screen would) and under sway headless (lib_sway.sh: as
# nobody, pixman renderer, one output here), then under mutter and kwin
# headless (lib_desktops_wayland.sh). Runs alternate between the two
# programs, so that a change of load touches both. One line per run in OUT:
#   <compositor> <program|floor> <h ticks/s> <v ticks/s> <program CPU s/s> <compositor CPU s/s> <wake-ups/s>
#   <compositor> start <ms of the program> <ms of the bare Qt window>
# (start: from the process's start to its first buffer on the compositor)
#
#   bash bench/wayland.sh BUILD OUT
# with START_RUNS, LOCK_RUNS, SECONDS_OF_LOCK and SETTLE in the environment.
BUILD=$1 OUT=$2
export MIRUFEA=$BUILD/src/app/mirufea WINDOW_TEST_TOOLS=$BUILD/tests/window
source "$(dirname "$0")/../tests/window/lib.sh"
source "$(dirname "$0")/../tests/window/lib_desktops_wayland.sh"
source "$(dirname "$0")/lib.sh"
# shellcheck disable=SC2034 # read by start_sway
SWAY_OUTPUT_WIDTH=1920 SWAY_OUTPUT_HEIGHT=1080 SWAY_OUTPUTS=1
# sway as on a screen: it may hand the lock's buffers to the output as they are.
# shellcheck disable=SC2034 # read by start_sway
SWAY_OPTIONS=()

# The programs, where nobody (sway's user) can run them too.
install -m 755 "$BUILD/bench/lock_bench" "$BUILD/bench/wayland_floor" "$BUILD/bench/bare_window" "$MIRUFEA" "$WORK/"

# launch COMPOSITOR COMMAND...: COMMAND on that compositor, in the
# background; STARTED is its process id.
launch() {
    if [ "$1" = weston ]; then
        shift
        env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK/weston" WAYLAND_DISPLAY=bench "$@" &
        STARTED=$!
    else
        shift
        start_as_user "$@"
    fi
}

# start_ms COMPOSITOR PROGRAM: ms from PROGRAM's start to its first buffer
# attached, by the clock of WAYLAND_DEBUG's lines (the real-time clock's
# microseconds modulo 2^32, printed in ms).
start_ms() {
    local started=${EPOCHREALTIME//[!0-9]/}
    launch "$1" env WAYLAND_DEBUG=1 "$2" 2>"$WORK/start.err"
    poll 20 grep -q 'attach(wl_buffer' "$WORK/start.err" || fail "$2 on $1 attached no buffer"
    end_all "$STARTED"
    grep -m1 'attach(wl_buffer' "$WORK/start.err" | awk -v s="$started" '{
        match($0, /[0-9]+\.[0-9]+/)
        d = substr($0, RSTART, RLENGTH) * 1000 - s % 4294967296
        printf "%.1f\n", (d < 0 ? d + 4294967296 : d) / 1000 }'
}

# runs COMPOSITOR PID: the start runs and the lock runs on one compositor.
runs() {
    local what
    for _ in $(seq "$START_RUNS"); do
        echo "$1 start $(start_ms "$1" "$WORK/mirufea") $(start_ms "$1" "$WORK/bare_window")" >>"$OUT"
    done
    for _ in $(seq "$LOCK_RUNS"); do
        for what in program floor; do
            # shellcheck disable=SC2046
            launch "$1" $(command_of $what) >"$WORK/run.out" 2>"$WORK/run.err"
            measure $what "$1" "$2" >>"$OUT"
        done
    done
}

# measure WHAT COMPOSITOR PID: one run of the program or the floor, already
# started as PID with its output in $WORK/run.out; prints the run's line.
measure() {
    local c0 c1 p0 p1 w0 w1
    if [ "$1" = program ]; then
        poll 30 grep -q '^measuring' "$WORK/run.out" || fail "$1 on $2: the lock did not start"
        c0=$(cpu_seconds "$3")
        poll $((SECONDS_OF_LOCK + 10)) figures_out || fail "$1 on $2: no figures: $(tail -3 "$WORK/run.err")"
        c1=$(cpu_seconds "$3")
        end_all "$STARTED"
        echo "$2 $1 $(tail -1 "$WORK/run.out" | awk '{ print $1, $2, $3 }') $(per_second "$c0" "$c1") $(tail -1 "$WORK/run.out" | awk '{ print $4 }')"
    else
        sleep $((SETTLE + 1))
        c0=$(cpu_seconds "$3") p0=$(cpu_seconds "$STARTED") w0=$(wakeups "$STARTED")
        sleep "$SECONDS_OF_LOCK"
        c1=$(cpu_seconds "$3") p1=$(cpu_seconds "$STARTED") w1=$(wakeups "$STARTED")
        wait "$STARTED" || fail "$1 on $2 failed: $(tail -3 "$WORK/run.err")"
        echo "$2 $1 $(cat "$WORK/run.out") $(per_second "$p0" "$p1") $(per_second "$c0" "$c1") $(per_second "$w0" "$w1")"
    fi
}

# figures_out: whether the program has printed its figures after "measuring".
figures_out() { [ "$(wc -l <"$WORK/run.out")" -ge 2 ]; }

# command_of WHAT: the command line of the program or the floor.
command_of() {
    if [ "$1" = program ]; then
        echo "$WORK/lock_bench $SETTLE $SECONDS_OF_LOCK drive"
    else
        echo "$WORK/wayland_floor $((SETTLE + 1 + SECONDS_OF_LOCK + 1))"
    fi
}

# weston: headless, one 1920 x 1080 output, its own runtime folder.
mkdir -m 700 "$WORK/weston"
XDG_RUNTIME_DIR="$WORK/weston" weston --backend=headless-backend.so --use-pixman --socket=bench \
    --width=1920 --height=1080 --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
HELPERS+=("$WESTON_PID")
poll 10 test -S "$WORK/weston/bench" || fail "weston did not start: $(tail -3 "$WORK/weston.log")"
runs weston "$WESTON_PID"
end_all "$WESTON_PID"

start_sway
runs sway "$SWAY_PID"
stop_sway

# mutter and kwin headless (lib_desktops_wayland.sh: as nobody, a session
# bus of their own, one output), kwin composing with QPainter, as it does
# on a machine without a GPU that it trusts.
start_desktop mutter bare
runs mutter "$DESKTOP_PID"
stop_desktop
KWIN_COMPOSE=Q start_desktop kwin bare
runs kwin "$DESKTOP_PID"
stop_desktop
