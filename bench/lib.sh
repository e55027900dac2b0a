# shellcheck shell=bash
# Shared by the benchmark scripts: what a process has used so far, and medians.

# cpu_seconds PID: CPU seconds of a process's running threads, to the
# nanosecond (the scheduler's run times; /proc/PID/stat counts in 10 ms
# clock ticks, too coarse for the lock's fraction of a percent).
cpu_seconds() {
    { cat /proc/"$1"/task/*/schedstat 2>/dev/null || true; } | awk '{ ns += $1 } END { printf "%.6f\n", ns / 1e9 }'
}

# wakeups PID: voluntary context switches of all the process's threads so far.
wakeups() { { cat /proc/"$1"/task/*/status 2>/dev/null || true; } | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }

# per_second A B: (B - A) / SECONDS_OF_LOCK.
per_second() { awk -v a="$1" -v b="$2" -v s="$SECONDS_OF_LOCK" 'BEGIN { print (b - a) / s }'; }

# median FILE COLUMN
median() {
    awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "n/a" }'
}
