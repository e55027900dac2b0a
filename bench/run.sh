#!/usr/bin/env bash
# The benchmark table: builds the program in release mode, a plain-Xlib
# floor program (xlib_floor.c: one wake-up per frame, two server-side
# pixmaps copied) and a plain Wayland one (wayland_floor.c: one wake-up per
# frame, two shared-memory pictures on subsurfaces), then measures them
# under a private Xvfb at 1920 x 1080 and at 3840 x 2160, and under weston,
# sway, mutter and kwin headless at 1920 x 1080 (wayland.sh), and prints one table.
# Every figure is the median of several runs made here and now. Wake-ups
# are the voluntary context switches of all the program's threads.
#
#   bash bench/run.sh
#
# Environment: BENCH_START_RUNS (7), BENCH_LOCK_RUNS (3), BENCH_SECONDS (10
# seconds of lock per run, after 1 s to settle), BENCH_WINE_ONLY (set: only
# the Windows figures, from an existing build-windows, else build-windows64;
# BENCH_WINE_BUILD names another), BENCH_WAYLAND_ONLY
# (set: only the Wayland figures), BENCH_X11_ONLY (set: only the Xvfb
# figures and the model's), BENCH_START_ONLY (set: only the start
# figures under Xvfb). Builds in build-bench beside the sources.
# Figures are printed, never checked: they depend on the machine and its
# load, printed with them.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
START_RUNS=${BENCH_START_RUNS:-7}
LOCK_RUNS=${BENCH_LOCK_RUNS:-3}
SECONDS_OF_LOCK=${BENCH_SECONDS:-10}
SETTLE=1
SIZES=(1920x1080 3840x2160)

WORK=$(mktemp -d)
XVFB_PID=
BUS_PID=
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    # The bus and what it started are one process group.
    [ -n "$BUS_PID" ] && kill -- -"$BUS_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "bench: $*" >&2; exit 1; }

# A session bus of the run's own, as a desktop has one: the programs'
# accessibility bridge talks to it rather than start a bus of its own
# (that one would outlive the program and hold its output open).
setsid dbus-daemon --session --nofork --nopidfile --address="unix:path=$WORK/bus" >/dev/null 2>"$WORK/bus.log" &
BUS_PID=$!
for _ in $(seq 100); do [ -S "$WORK/bus" ] && break; sleep 0.05; done
[ -S "$WORK/bus" ] || fail "no session bus: $(cat "$WORK/bus.log")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"

# ---- Builds -------------------------------------------------------------

# build DIR: the program, the bench programs, the X and Wayland helpers.
build() {
    local dir=$1
    {
        cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release &&
            cmake --build "$dir" -j2 --target mirufea lock_bench model_bench bare_window wl_pointer &&
            for tool in start_probe damage_count xlib_floor; do
                cc -O2 -o "$dir/bench/$tool" "$ROOT/bench/$tool.c" -lX11 -lXdamage || exit 1
            done &&
            build_wayland_floor "$dir/bench"
    } >"$WORK/build.log" 2>&1 || { cat "$WORK/build.log" >&2; fail "build in $dir failed"; }
}

# build_wayland_floor DIR: wayland_floor, with the xdg-shell protocol's code.
build_wayland_floor() {
    local xml
    xml=$(pkg-config --variable=pkgdatadir wayland-protocols)/stable/xdg-shell/xdg-shell.xml
    [ -f "$xml" ] || { echo "no $xml: install wayland-protocols"; return 1; }
    wayland-scanner client-header "$xml" "$1/xdg-shell-client-protocol.h" &&
        wayland-scanner private-code "$xml" "$1/xdg-shell-protocol.c" &&
        cc -O2 -I"$1" -o "$1/wayland_floor" "$ROOT/bench/wayland_floor.c" "$1/xdg-shell-protocol.c" -lwayland-client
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
    read -r h v cpu wakes < <(tail -1 "$WORK/lock.out")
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

# header TITLE A B COLUMN...: the section's title and its columns, each of A, B and A/B.
header() {
    local title=$1 a=$2 b=$3 column
    shift 3
    printf "%-32s" "$title"
    for column; do printf " %-30s" "$column"; done
    printf "\n%-32s" ""
    for column; do printf " %10s %10s %6s " "$a" "$b" ratio; done
    echo
}

declare -A R # R[size,name] = median; R[compositor,name] on Wayland

# x11_figures: the start and lock figures under Xvfb, at each size.
x11_figures() {
    local size b i
    for size in "${SIZES[@]}"; do
        start_x "$size"
        start_runs "$ROOT/build-bench" >"$WORK/start"
        for i in 1 2 3 4 5 6; do R[$size,start$i]=$(median "$WORK/start" "$i"); done
        [ -z "${BENCH_START_ONLY:-}" ] || { stop_x; continue; }
        : >"$WORK/lock-program" && : >"$WORK/lock-floor"
        # Interleaved, so that a change in the machine's load touches both.
        for _ in $(seq "$LOCK_RUNS"); do
            lock_run "$ROOT/build-bench" >>"$WORK/lock-program"
            floor_run "$ROOT/build-bench" >>"$WORK/lock-floor"
        done
        for b in program floor; do
            awk '{ print $0, $3 + $4 }' "$WORK/lock-$b" >"$WORK/lock"
            for i in 1 2 3 4 5 6 7 8 9; do R[$size,$b$i]=$(median "$WORK/lock" "$i"); done
        done
        stop_x
    done
}

# wayland_figures: the start figures of the program and a bare Qt window
# and the lock figures of the program and the Wayland floor under weston
# and sway (wayland.sh), as R[compositor,start1..2] (ms to the first frame)
# and R[compositor,what1..6]: h and v ticks/s, program CPU, compositor CPU,
# wake-ups/s, program + compositor.
wayland_figures() {
    local compositor what i
    : >"$WORK/wayland"
    START_RUNS=$START_RUNS LOCK_RUNS=$LOCK_RUNS SECONDS_OF_LOCK=$SECONDS_OF_LOCK SETTLE=$SETTLE \
        bash "$ROOT/bench/wayland.sh" "$ROOT/build-bench" "$WORK/wayland" >"$WORK/wayland.log" 2>&1 ||
        echo "bench: the Wayland runs failed: $(tail -3 "$WORK/wayland.log")" >&2
    for compositor in weston sway mutter kwin; do
        awk -v c=$compositor '$1 == c && $2 == "start" { print $3, $4 }' "$WORK/wayland" >"$WORK/start"
        for i in 1 2; do R[$compositor,start$i]=$(median "$WORK/start" "$i"); done
        for what in program floor; do
            awk -v c=$compositor -v w=$what '$1 == c && $2 == w { print $3, $4, $5, $6, $7, $5 + $6 }' "$WORK/wayland" >"$WORK/lock"
            for i in 1 2 3 4 5 6; do R[$compositor,$what$i]=$(median "$WORK/lock" "$i"); done
        done
    done
}

main() {
    if [ -n "${BENCH_WINE_ONLY:-}" ]; then
        echo "Windows program under Wine: $(wine_figures)"
        return
    fi
    build "$ROOT/build-bench"
    local load_before
    load_before=$(cut -d' ' -f1-3 /proc/loadavg)
    if [ -n "${BENCH_START_ONLY:-}" ]; then
        x11_figures
        heading
        start_table
        return
    fi
    if [ -z "${BENCH_WAYLAND_ONLY:-}" ]; then
        x11_figures
        : >"$WORK/model"
        for _ in 1 2 3; do "$ROOT/build-bench/bench/model_bench" >>"$WORK/model"; done
    fi
    [ -n "${BENCH_X11_ONLY:-}" ] || wayland_figures
    heading
    [ -n "${BENCH_WAYLAND_ONLY:-}" ] || x11_table
    [ -n "${BENCH_X11_ONLY:-}" ] || wayland_table
    [ -n "${BENCH_WAYLAND_ONLY:-}" ] && return
    echo
    echo "4. Model on the test clock, one core (million handler ticks/s; median of 3)"
    for what in drift title cursor lock-clock; do
        printf "  %-30s %10.1f\n" "$what" "$(grep "^$what " "$WORK/model" | median /dev/stdin 2)"
    done
    echo
    echo "5. Windows program under Wine: $(wine_figures)"
}

# heading: what was measured, when, where and under what load (load_before from main).
heading() {
    echo "mirufea benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown)"
    echo "machine: $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), $(nproc) cores;" \
        "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
    echo "medians of $START_RUNS start runs and of $LOCK_RUNS lock runs of $SECONDS_OF_LOCK s (after $SETTLE s to settle)"
    echo
}

start_table() {
    local a=1920x1080 c=3840x2160
    header "1. Start, private Xvfb" program "bare Qt" "at $a" "at $c"
    row "to window mapped (ms)" %.1f "${R[$a,start1]}" "${R[$a,start4]}" "${R[$c,start1]}" "${R[$c,start4]}"
    row "to window painted (ms)" %.1f "${R[$a,start2]}" "${R[$a,start5]}" "${R[$c,start2]}" "${R[$c,start5]}"
    row "peak memory (MB)" %.1f "$(mb "${R[$a,start3]}")" "$(mb "${R[$a,start6]}")" "$(mb "${R[$c,start3]}")" "$(mb "${R[$c,start6]}")"
    echo
}

x11_table() {
    local a=1920x1080 c=3840x2160 p=program f=floor
    start_table
    header "2. Lock, private Xvfb" program "Xlib floor" "at $a" "at $c"
    row "horizontal ticks/s (of 200)" %.1f "${R[$a,${p}1]}" "${R[$a,${f}1]}" "${R[$c,${p}1]}" "${R[$c,${f}1]}"
    row "vertical ticks/s (of 40)" %.2f "${R[$a,${p}2]}" "${R[$a,${f}2]}" "${R[$c,${p}2]}" "${R[$c,${f}2]}"
    row "wake-ups/s, all threads" %.1f "${R[$a,${p}8]}" "${R[$a,${f}8]}" "${R[$c,${p}8]}" "${R[$c,${f}8]}"
    row "program CPU (% of a core)" %.2f "$(pct "${R[$a,${p}3]}")" "$(pct "${R[$a,${f}3]}")" "$(pct "${R[$c,${p}3]}")" "$(pct "${R[$c,${f}3]}")"
    row "X server CPU (% of a core)" %.2f "$(pct "${R[$a,${p}4]}")" "$(pct "${R[$a,${f}4]}")" "$(pct "${R[$c,${p}4]}")" "$(pct "${R[$c,${f}4]}")"
    row "program + X (% of a core)" %.2f "$(pct "${R[$a,${p}9]}")" "$(pct "${R[$a,${f}9]}")" "$(pct "${R[$c,${p}9]}")" "$(pct "${R[$c,${f}9]}")"
    row "pixels drawn per s (DAMAGE)" %.0f "${R[$a,${p}5]}" "${R[$a,${f}5]}" "${R[$c,${p}5]}" "${R[$c,${f}5]}"
    row "rectangles drawn per s" %.1f "${R[$a,${p}6]}" "${R[$a,${f}6]}" "${R[$c,${p}6]}" "${R[$c,${f}6]}"
    row "whole-window draws in the run" %.0f "${R[$a,${p}7]}" "${R[$a,${f}7]}" "${R[$c,${p}7]}" "${R[$c,${f}7]}"
    echo
}

# The floor wakes once per frame the compositor asks for (its frame
# callbacks), so its wake-ups are the compositor's frame rate.
wayland_table() {
    local c
    local compositors=(weston sway mutter kwin)
    header "3. Start on Wayland, 1920x1080" program "bare Qt" "weston headless" "sway headless" \
        "mutter headless" "kwin headless (QPainter)"
    row "to first frame (ms)" %.1f $(for c in "${compositors[@]}"; do echo "${R[$c,start1]} ${R[$c,start2]}"; done)
    echo
    header "   Lock on Wayland" program "Wl floor" "weston headless" "sway headless" \
        "mutter headless" "kwin headless (QPainter)"
    wayland_row "horizontal ticks/s (of 200)" %.1f 1
    wayland_row "vertical ticks/s (of 40)" %.2f 2
    wayland_row "wake-ups/s (floor: frames/s)" %.1f 5
    wayland_row "program CPU (% of a core)" %.2f 3 pct
    wayland_row "compositor CPU (% of a core)" %.2f 4 pct
    wayland_row "program + compositor (%)" %.2f 6 pct
}

# wayland_row LABEL FORMAT FIGURE [pct]: one row of the lock table, the
# program beside the floor on each compositor.
wayland_row() {
    local c values=()
    for c in weston sway mutter kwin; do
        if [ -n "${4:-}" ]; then
            values+=("$(pct "${R[$c,program$3]}")" "$(pct "${R[$c,floor$3]}")")
        else
            values+=("${R[$c,program$3]}" "${R[$c,floor$3]}")
        fi
    done
    row "$1" "$2" "${values[@]}"
}

mb() { awk -v k="$1" 'BEGIN { if (k == "n/a") print k; else print k / 1024 }'; }
pct() { awk -v v="$1" 'BEGIN { if (v == "n/a") print v; else print 100 * v }'; }

# wine_prefix RUN: a Wine prefix in RUN/prefix and a Japanese locale in
# RUN/locale, made as the Windows tests make theirs: with no window manager,
# Wine's X11 driver moves the focus itself, as Windows does.
wine_prefix() {
    mkdir -p "$1/locale"
    localedef -i ja_JP -f UTF-8 "$1/locale/ja_JP.UTF-8" || [ -f "$1/locale/ja_JP.UTF-8/LC_CTYPE" ] || return 1
    export WINEPREFIX=$1/prefix WINELOADER=/usr/lib/wine/wine64 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all
    LOCPATH=$1/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 /usr/lib/wine/wine64 wineboot -i &&
        /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &&
        /usr/lib/wine/wineserver -w &&
        grep -q '"Managed"="N"' "$WINEPREFIX/user.reg"
}

# The Windows program under Wine: the real Windows clock's tick rates
# (bench/windows/clock-rate), then the 64-bit program in the lock and the
# minimal Win32 floor (bench/windows/floor.cpp) at 1920 x 1080: CPU of the
# program, of its wineserver and of the X server, and wake-ups of the
# program and wineserver.
wine_figures() {
    # The shipped 32-bit program where it is built, else the 64-bit twin.
    local dir=${BENCH_WINE_BUILD:-$ROOT/build-windows}
    [ -f "$dir/bench/windows/win32-floor.exe" ] || dir=$ROOT/build-windows64
    [ -f "$dir/bench/windows/clock-rate.exe" ] && [ -f "$dir/bench/windows/win32-floor.exe" ] || { echo "not built"; return; }
    echo "(medians of $LOCK_RUNS runs of $SECONDS_OF_LOCK s)"
    (
        run=$WORK/wine-run
        # The Japanese locale for Wine only (this shell has no such locale).
        japanese=(env LOCPATH="$run/locale" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
        start_x 1920x1080
        wine_prefix "$run" >"$WORK/wine.log" 2>&1 || { echo "  no Wine prefix: $(tail -1 "$WORK/wine.log")"; stop_x; exit 0; }
        /usr/lib/wine/wineserver -f -p &
        server=$!
        "${japanese[@]}" /usr/lib/wine/wine64 "$dir/bench/windows/clock-rate.exe" "$SECONDS_OF_LOCK" 2>/dev/null | sed 's/^/  /; s/\r$//'
        exe=$(find "$dir" -name 'mirufea.exe' | head -1)
        # windows_process LAUNCHER FILE: the process that runs the Windows
        # program FILE: the launcher itself for a 64-bit one, the 32-bit
        # loader it starts for a 32-bit one. Waits up to 10 s for it.
        windows_process() {
            local dir command
            for _ in $(seq 100); do
                for dir in /proc/[0-9]*; do
                    command=$(tr '\0' '\n' 2>/dev/null <"$dir/cmdline") || continue
                    case ${command%%$'\n'*} in *"\\${2##*/}") ;; *) continue ;; esac
                    grep -qz "^WINEPREFIX=$WINEPREFIX\$" "$dir/environ" 2>/dev/null || continue
                    echo "${dir#/proc/}"
                    return 0
                done
                sleep 0.1
            done
            echo "$1"
        }
        # wine_run WHAT: "cpu wineserver-cpu x-cpu wakeups" of one run.
        wine_run() {
            local pid x0 x1 p0 p1 s0 s1 w0 w1 launcher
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
            launcher=$pid
            pid=$(windows_process "$launcher" "$([ "$1" = program ] && echo "$exe" || echo win32-floor.exe)")
            sleep "$SETTLE"
            x0=$(cpu_seconds "$XVFB_PID") p0=$(cpu_seconds "$pid") s0=$(cpu_seconds "$server")
            w0=$(($(wakeups "$pid") + $(wakeups "$server")))
            sleep "$SECONDS_OF_LOCK"
            [ -e "/proc/$pid/stat" ] || return 1
            x1=$(cpu_seconds "$XVFB_PID") p1=$(cpu_seconds "$pid") s1=$(cpu_seconds "$server")
            w1=$(($(wakeups "$pid") + $(wakeups "$server")))
            kill "$pid" "$launcher" 2>/dev/null || true
            wait "$launcher" 2>/dev/null || true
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
        local together=()
        for b in program floor; do
            awk '{ print $0, $1 + $2 + $3 }' "$WORK/wine-$b" >"$WORK/wine"
            together+=("$(median "$WORK/wine" 5)")
            printf "  %-8s at 1920x1080: program %.2f %%, wineserver %.2f %%, X %.2f %%, together %.2f %% of a core; wake-ups %.1f/s (program and wineserver)\n" \
                "$b" "$(pct "$(median "$WORK/wine" 1)")" "$(pct "$(median "$WORK/wine" 2)")" "$(pct "$(median "$WORK/wine" 3)")" \
                "$(pct "${together[-1]}")" "$(median "$WORK/wine" 4)"
        done
        echo "  together, program / floor: $(ratio "${together[@]}")"
    )
}

main
