#!/usr/bin/env bash
# The real program left in the lock for ten minutes under a private Xvfb
# at 1920 x 1080, with presses of the right and middle buttons and key
# presses (never the release letter) now and then; its resident memory
# (VmRSS) is sampled every 10 s. Prints the memory at start, after the
# warm-up, at the end, and the largest after the warm-up; then releases the
# lock with Q and checks that the program ended normally. Run on demand.
#
#   bash bench/soak.sh [PROGRAM [SECONDS]]   (defaults: build-bench/src/app/mirufea, 600)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
export MIRUFEA=${1:-$ROOT/build-bench/src/app/mirufea}
RUN_FOR=${2:-600}
WARM_UP=60
[ -x "$MIRUFEA" ] || { echo "no $MIRUFEA: build it first (bash bench/run.sh builds build-bench)" >&2; exit 1; }
source "$ROOT/tests/window/lib.sh"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }

start_x 1920x1080
start_program
at_start=$(rss_kb)
lock_with 0
keys=(a b c x y z 1 2 space Return Escape Tab F1 Left Right)
: >"$WORK/rss"
begin=$SECONDS
next_sample=0
while [ $((SECONDS - begin)) -lt "$RUN_FOR" ]; do
    running || fail "the program ended during the soak"
    case $((RANDOM % 3)) in
    0) xdotool mousemove $((RANDOM % 1920)) $((RANDOM % 1080)) click $((2 + RANDOM % 2)) ;;
    1) xdotool key "${keys[RANDOM % ${#keys[@]}]}" ;;
    2) xdotool key shift+"${keys[RANDOM % 8]}" ;;
    esac
    if [ $((SECONDS - begin)) -ge "$next_sample" ]; then
        echo "$((SECONDS - begin)) $(rss_kb)" >>"$WORK/rss"
        next_sample=$((next_sample + 10))
    fi
    sleep "0.$((RANDOM % 9 + 1))"
done
at_end=$(rss_kb)
after_warm_up=$(awk -v w="$WARM_UP" '$1 >= w { print $2; exit }' "$WORK/rss")
largest=$(awk -v w="$WARM_UP" '$1 >= w && $2 > m { m = $2 } END { print m }' "$WORK/rss")
xdotool key q
await_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS after Q"

echo "soak: $RUN_FOR s of lock at 1920x1080, $(wc -l <"$WORK/rss") samples; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "VmRSS at start (set-up window):     $at_start kB"
echo "VmRSS after $WARM_UP s of lock:         $after_warm_up kB"
echo "VmRSS at the end:                   $at_end kB"
echo "largest VmRSS after the warm-up:    $largest kB"
echo "growth after the warm-up:           $((at_end - after_warm_up)) kB"
