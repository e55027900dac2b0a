#!/usr/bin/env bash
# The lock window's drift under a private 1920 x 1080 Xvfb: ticks per second
# of its two timers against the nominal 200 and 40, the CPU time of the
# program and of the X server per second of lock, and the program's peak
# memory. Builds nothing: build the lock_bench target first.
#
#   cmake --build build --target lock_bench
#   bash bench/run-lock-bench.sh [BUILD_DIR [SECONDS]]     (defaults: build, 10)
#
# The figures depend on how busy the machine is: the load average is printed
# first. They are printed only, never checked.
set -euo pipefail

BUILD=${1:-build}
RUN_FOR=${2:-10}
BENCH=$BUILD/bench/lock_bench
[ -x "$BENCH" ] || { echo "no $BENCH: build the lock_bench target first" >&2; exit 1; }

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
DISPLAY=":$(cat "$WORK/display")" XSERVER_PID=$XVFB_PID "$BENCH" "$RUN_FOR" 2>"$WORK/stderr" || {
    cat "$WORK/stderr" >&2
    exit 1
}
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
