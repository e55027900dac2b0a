#!/usr/bin/env bash
# The benchmark table: builds the program in release mode, a naive variant
# that repaints the whole lock window at every frame, and a plain-Xlib floor
# program (xlib_floor.c: one wake-up per frame, two server-side pixmaps
# copied), then measures them under a private Xvfb at 1920 x 1080 and at
# 3840 x 2160, and prints one table. Every figure is the median of several
# runs made here and now. Wake-ups are the voluntary context switches of
# all the program's threads.
#
#   bash bench/run.sh
#
# Environment: BENCH_START_RUNS (7), BENCH_LOCK_RUNS (3), BENCH_SECONDS (10
# seconds of lock per run, after 1 s to settle), BENCH_WINE_ONLY (set: only
# the Windows figures, from an existing build-windows64). Builds in build-bench and
# build-bench-naive beside the sources. Figures are printed, never checked:
# they depend on the machine and its load, printed with them.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
START_RUNS=${BENCH_START_RUNS:-7}
LOCK_RUNS=${BENCH_LOCK_RUNS:-3}
SECONDS_OF_LOCK=${BENCH_SECONDS:-10}
SETTLE=1
SIZES=(1920x1080 3840x2160)

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "bench: $*" >&2; exit 1; }

# ---- Builds -------------------------------------------------------------

# build DIR [CMAKE ARGS...]: the program, the bench programs and the X helpers.
build() {
    local dir=$1
    shift
    {
        cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" &&
            cmake --build "$dir" -j2 --target mirufea lock_bench model_bench bare_window &&
            for tool in start_probe damage_count xlib_floor; do
                cc -O2 -o "$dir/bench/$tool" "$ROOT/bench/$tool.c" -lX11 -lXdamage || exit 1
            done
    } >"$WORK/build.log" 2>&1 || { cat "$WORK/build.log" >&2; fail "build in $dir failed"; }
}

# ---- X server and input -------------------------------------------------

start_x() {
    Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$WORK/display")"
}

stop_x() {
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
    rm -f "$WORK/display"
}

# visible_windows: ids of the program's visible windows.
visible_windows() { xdotool search --onlyvisible --name "ミルフェアドーガン" 2>/dev/null || true; }

# await_window [EXCEPT]: the id of a visible window of the program other than EXCEPT.
await_window() {
    local id
    for _ in $(seq 200); do
        for id in $(visible_windows); do
            [ "$id" != "${1:-}" ] && { echo "$id"; return 0; }
        done
        sleep 0.05
    done
    return 1
}

# click_twips ID LEFT TOP: clicks the point LEFT, TOP twips into the window.
click_twips() {
    local x y
    read -r x y < <(xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
    xdotool mousemove $((x + $2 / 15)) $((y + $3 / 15)) click 1
}

# cpu_seconds PID: user + system CPU seconds of a process.
cpu_seconds() {
    awk -v tck="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / tck }' "/proc/$1/stat"
}

# wakeups PID: voluntary context switches of all the process's threads so far.
wakeups() { { cat /proc/"$1"/task/*/status 2>/dev/null || true; } | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }

# per_second A B: (B - A) / SECONDS_OF_LOCK.
per_second() { awk -v a="$1" -v b="$2" -v s="$SECONDS_OF_LOCK" 'BEGIN { print (b - a) / s }'; }

# ---- Measurements -------------------------------------------------------

# start_runs BUILD: "mapped painted peakKB" of the program and of the bare window, one line per run.
start_runs() {
    local i
    for i in $(seq "$START_RUNS"); do
        echo "$("$1/bench/start_probe" "$1/src/app/mirufea") $("$1/bench/start_probe" "$1/bench/bare_window")"
    done
}

# lock_run BUILD: "hticks vticks cpu xcpu pixels rectangles whole wakeups" of one run.
lock_run() {
    local pid setup lock x0 x1 damage
    "$1/bench/lock_bench" "$SETTLE" "$SECONDS_OF_LOCK" >"$WORK/lock.out" 2>"$WORK/lock.err" &
    pid=$!
    setup=$(await_window) || fail "no set-up window"
    click_twips "$setup" 700 2220 # Select
    sleep 0.3
    click_twips "$setup" 2200 2820 # click only
    sleep 0.3
    click_twips "$setup" 700 2700 # OK
    lock=$(await_window "$setup") || fail "no lock window"
    "$1/bench/damage_count" "$lock" "$SETTLE" "$SECONDS_OF_LOCK" >"$WORK/damage.out" &
    damage=$!
    sleep "$SETTLE"
    x0=$(cpu_seconds "$XVFB_PID")
    sleep "$SECONDS_OF_LOCK"
    x1=$(cpu_seconds "$XVFB_PID")
    wait "$pid" || { cat "$WORK/lock.err" >&2; fail "lock_bench failed"; }
    wait "$damage" || fail "damage_count failed"
    read -r h v cpu wakes <"$WORK/lock.out"
    echo "$h $v $cpu $(per_second "$x0" "$x1") $(cat "$WORK/damage.out") $wakes"
}

# floor_run BUILD: the same figures of the plain-Xlib floor program.
floor_run() {
    local pid win x0 x1 p0 p1 w0 w1 damage
    "$1/bench/xlib_floor" $((SETTLE + SECONDS_OF_LOCK + 1)) >"$WORK/floor.out" &
    pid=$!
    for _ in $(seq 200); do
        win=$(xdotool search --name '^xlib-floor$' 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        sleep 0.05
    done
    [ -n "$win" ] || fail "no floor window"
    "$1/bench/damage_count" "$win" "$SETTLE" "$SECONDS_OF_LOCK" >"$WORK/damage.out" &
    damage=$!
    sleep "$SETTLE"
    x0=$(cpu_seconds "$XVFB_PID") p0=$(cpu_seconds "$pid") w0=$(wakeups "$pid")
    sleep "$SECONDS_OF_LOCK"
    x1=$(cpu_seconds "$XVFB_PID") p1=$(cpu_seconds "$pid") w1=$(wakeups "$pid")
    wait "$pid" || fail "xlib_floor failed"
    wait "$damage" || fail "damage_count failed"
    read -r h v <"$WORK/floor.out"
    echo "$h $v $(per_second "$p0" "$p1") $(per_second "$x0" "$x1") $(cat "$WORK/damage.out") $(per_second "$w0" "$w1")"
}

# median FILE COLUMN
median() {
    awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "n/a" }'
}

# ---- The table ----------------------------------------------------------

# ratio A B: A / B, or n/a.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.2f", a / b }'; }

# row LABEL FORMAT A1 B1 A2 B2: one line, each size's A, B and A/B.
row() {
    local label=$1 format=$2
    shift 2
    printf "  %-30s" "$label"
    while [ $# -ge 2 ]; do
        printf " %10s %10s %6s " "$(fmt "$format" "$1")" "$(fmt "$format" "$2")" "$(ratio "$1" "$2")"
        shift 2
    done
    echo
}
fmt() { if [ "$2" = n/a ]; then echo n/a; else printf "$1" "$2"; fi; }

header() {
    local size
    printf "%-32s" "$1"
    for size in "${SIZES[@]}"; do printf " %-30s" "at $size"; done
    printf "\n%-32s" ""
    for size in "${SIZES[@]}"; do printf " %10s %10s %6s " "$2" "$3" ratio; done
    echo
}

declare -A R # R[size,name] = median

main() {
    if [ -n "${BENCH_WINE_ONLY:-}" ]; then
        echo "Windows program under Wine: $(wine_figures)"
        return
    fi
    local naive="$ROOT/build-bench-naive" size b
    build "$ROOT/build-bench"
    build "$naive" -DMIRUFEA_NAIVE_PAINT=ON
    local load_before
    load_before=$(cut -d' ' -f1-3 /proc/loadavg)

    for size in "${SIZES[@]}"; do
        start_x "$size"
        start_runs "$ROOT/build-bench" >"$WORK/start"
        for i in 1 2 3 4 5 6; do R[$size,start$i]=$(median "$WORK/start" "$i"); done
        : >"$WORK/lock-build-bench" && : >"$WORK/lock-build-bench-naive" && : >"$WORK/lock-floor"
        # Interleaved, so that a change in the machine's load touches all three.
        for _ in $(seq "$LOCK_RUNS"); do
            lock_run "$ROOT/build-bench" >>"$WORK/lock-build-bench"
            lock_run "$naive" >>"$WORK/lock-build-bench-naive"
            floor_run "$ROOT/build-bench" >>"$WORK/lock-floor"
        done
        for b in build-bench build-bench-naive floor; do
            awk '{ print $0, $3 + $4 }' "$WORK/lock-$b" >"$WORK/lock"
            for i in 1 2 3 4 5 6 7 8 9; do R[$size,$b$i]=$(median "$WORK/lock" "$i"); done
        done
        stop_x
    done
    : >"$WORK/model"
    for _ in 1 2 3; do "$ROOT/build-bench/bench/model_bench" >>"$WORK/model"; done

    local a=1920x1080 c=3840x2160 p=build-bench n=build-bench-naive
    echo "mirufea benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown)"
    echo "machine: $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), $(nproc) cores;" \
        "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
    echo "medians of $START_RUNS start runs and of $LOCK_RUNS lock runs of $SECONDS_OF_LOCK s (after $SETTLE s to settle), private Xvfb"
    echo
    header "1. Start" program "bare Qt"
    row "to window mapped (ms)" %.1f "${R[$a,start1]}" "${R[$a,start4]}" "${R[$c,start1]}" "${R[$c,start4]}"
    row "to window painted (ms)" %.1f "${R[$a,start2]}" "${R[$a,start5]}" "${R[$c,start2]}" "${R[$c,start5]}"
    row "peak memory (MB)" %.1f "$(mb "${R[$a,start3]}")" "$(mb "${R[$a,start6]}")" "$(mb "${R[$c,start3]}")" "$(mb "${R[$c,start6]}")"
    echo
    local f=floor
    header "2. Lock" program "Xlib floor"
    row "horizontal ticks/s (of 200)" %.1f "${R[$a,${p}1]}" "${R[$a,${f}1]}" "${R[$c,${p}1]}" "${R[$c,${f}1]}"
    row "vertical ticks/s (of 40)" %.2f "${R[$a,${p}2]}" "${R[$a,${f}2]}" "${R[$c,${p}2]}" "${R[$c,${f}2]}"
    row "wake-ups/s, all threads" %.1f "${R[$a,${p}8]}" "${R[$a,${f}8]}" "${R[$c,${p}8]}" "${R[$c,${f}8]}"
    row "program CPU (% of a core)" %.2f "$(pct "${R[$a,${p}3]}")" "$(pct "${R[$a,${f}3]}")" "$(pct "${R[$c,${p}3]}")" "$(pct "${R[$c,${f}3]}")"
    row "X server CPU (% of a core)" %.2f "$(pct "${R[$a,${p}4]}")" "$(pct "${R[$a,${f}4]}")" "$(pct "${R[$c,${p}4]}")" "$(pct "${R[$c,${f}4]}")"
    row "program + X (% of a core)" %.2f "$(pct "${R[$a,${p}9]}")" "$(pct "${R[$a,${f}9]}")" "$(pct "${R[$c,${p}9]}")" "$(pct "${R[$c,${f}9]}")"
    row "pixels drawn per s (DAMAGE)" %.0f "${R[$a,${p}5]}" "${R[$a,${f}5]}" "${R[$c,${p}5]}" "${R[$c,${f}5]}"
    row "rectangles drawn per s" %.1f "${R[$a,${p}6]}" "${R[$a,${f}6]}" "${R[$c,${p}6]}" "${R[$c,${f}6]}"
    echo
    header "   The naive whole-window draw" program naive
    row "wake-ups/s, all threads" %.1f "${R[$a,${p}8]}" "${R[$a,${n}8]}" "${R[$c,${p}8]}" "${R[$c,${n}8]}"
    row "program + X (% of a core)" %.2f "$(pct "${R[$a,${p}9]}")" "$(pct "${R[$a,${n}9]}")" "$(pct "${R[$c,${p}9]}")" "$(pct "${R[$c,${n}9]}")"
    row "pixels drawn per s (DAMAGE)" %.0f "${R[$a,${p}5]}" "${R[$a,${n}5]}" "${R[$c,${p}5]}" "${R[$c,${n}5]}"
    row "whole-window draws in the run" %.0f "${R[$a,${p}7]}" "${R[$a,${n}7]}" "${R[$c,${p}7]}" "${R[$c,${n}7]}"
    echo
    echo "3. Model on the test clock, one core (million handler ticks/s; median of 3)"
    for what in drift title cursor lock-clock; do
        printf "  %-30s %10.1f\n" "$what" "$(grep "^$what " "$WORK/model" | median /dev/stdin 2)"
    done
    echo
    echo "4. Windows program under Wine: $(wine_figures)"
}

mb() { awk -v k="$1" 'BEGIN { if (k == "n/a") print k; else print k / 1024 }'; }
pct() { awk -v v="$1" 'BEGIN { if (v == "n/a") print v; else print 100 * v }'; }

# The Windows program under Wine: the real Windows clock's tick rates
# (bench/windows/clock-rate), then the 64-bit program in the lock and the
# minimal Win32 floor (bench/windows/floor.cpp) at 1920 x 1080: CPU of the
# program, of its wineserver and of the X server, and wake-ups of the
# program and wineserver.
wine_figures() {
    local dir=$ROOT/build-windows64
    [ -f "$dir/bench/windows/clock-rate.exe" ] && [ -f "$dir/bench/windows/win32-floor.exe" ] || { echo "not built"; return; }
    echo "(medians of $LOCK_RUNS runs of $SECONDS_OF_LOCK s)"
    bash "$ROOT/tests/windows/wine_prefix.sh" "$WORK/wine-record" >"$WORK/wine.log" 2>&1 || { echo "  no Wine prefix"; return; }
    (
        run=$(cat "$WORK/wine-record")
        export WINEPREFIX=$run/prefix WINELOADER=/usr/lib/wine/wine64 WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
        # The Japanese locale for Wine only (this shell has no such locale).
        japanese=(env LOCPATH="$run/locale" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
        start_x 1920x1080
        /usr/lib/wine/wineserver -f -p &
        server=$!
        "${japanese[@]}" /usr/lib/wine/wine64 "$dir/bench/windows/clock-rate.exe" "$SECONDS_OF_LOCK" 2>/dev/null | sed 's/^/  /; s/\r$//'
        exe=$(find "$dir" -name 'mirufea.exe' | head -1)
        # wine_run WHAT: "cpu wineserver-cpu x-cpu wakeups" of one run.
        wine_run() {
            local pid x0 x1 p0 p1 s0 s1 w0 w1
            if [ "$1" = program ]; then
                "${japanese[@]}" /usr/lib/wine/wine64 "$exe" 2>/dev/null &
                pid=$!
                await_window >/dev/null || return 1
                for at in "700 2220" "2200 2820" "700 2700"; do # Select, click only, OK
                    read -r left top <<<"$at"
                    xdotool mousemove $((1125 / 15 + left / 15)) $((2070 / 15 + top / 15)) click 1
                    sleep 0.5
                done
            else
                "${japanese[@]}" /usr/lib/wine/wine64 "$dir/bench/windows/win32-floor.exe" $((SETTLE + SECONDS_OF_LOCK + 2)) >/dev/null 2>&1 &
                pid=$!
            fi
            sleep "$SETTLE"
            x0=$(cpu_seconds "$XVFB_PID") p0=$(cpu_seconds "$pid") s0=$(cpu_seconds "$server")
            w0=$(($(wakeups "$pid") + $(wakeups "$server")))
            sleep "$SECONDS_OF_LOCK"
            [ -e "/proc/$pid/stat" ] || return 1
            x1=$(cpu_seconds "$XVFB_PID") p1=$(cpu_seconds "$pid") s1=$(cpu_seconds "$server")
            w1=$(($(wakeups "$pid") + $(wakeups "$server")))
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            echo "$(per_second "$p0" "$p1") $(per_second "$s0" "$s1") $(per_second "$x0" "$x1") $(per_second "$w0" "$w1")"
        }
        : >"$WORK/wine-program" && : >"$WORK/wine-floor"
        for _ in $(seq "$LOCK_RUNS"); do
            wine_run program >>"$WORK/wine-program" || echo "  the program did not run"
            wine_run floor >>"$WORK/wine-floor" || echo "  the floor did not run"
        done
        kill "$server" 2>/dev/null || true
        /usr/lib/wine/wineserver -k 2>/dev/null || true
        stop_x
        for b in program floor; do
            awk '{ print $0, $1 + $2 + $3 }' "$WORK/wine-$b" >"$WORK/wine"
            printf "  %-8s at 1920x1080: program %.2f %%, wineserver %.2f %%, X %.2f %%, together %.2f %% of a core; wake-ups %.1f/s (program and wineserver)\n" \
                "$b" "$(pct "$(median "$WORK/wine" 1)")" "$(pct "$(median "$WORK/wine" 2)")" "$(pct "$(median "$WORK/wine" 3)")" \
                "$(pct "$(median "$WORK/wine" 5)")" "$(median "$WORK/wine" 4)"
        done
    )
    bash "$ROOT/tests/windows/wine_prefix.sh" "$WORK/wine-record" remove >/dev/null 2>&1 || true
}

main
