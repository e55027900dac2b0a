#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the behaviour tests
# on the test clock, the pictures, the real program under Xvfb and Wayland,
# the package, the same under the sanitizers, and the Windows program (its
# program and release files, and the shipped 32-bit program under Wine, or
# its 64-bit twin where this machine runs no 32-bit code). Warnings are
# errors.
#
# Every step runs, whatever became of the others (but a test set whose
# build failed): each prints how long it took, and the end lists the steps
# that failed and the tests that were skipped. The status is 1 if any step
# failed.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

failed=()

# step NAME COMMAND...: runs a step, says how long it took and whether it
# failed; its output also goes to a log of its own.
step() {
    local name=$1 start=$SECONDS status
    shift
    echo "== $name"
    "$@" 2>&1 | tee "$logs/$name.log"
    status=${PIPESTATUS[0]}
    echo "== $name: $((SECONDS - start)) s$([ "$status" = 0 ] || echo ", FAILED (status $status)")"
    [ "$status" = 0 ] || failed+=("$name")
    return "$status"
}

# waiting NAME COMMAND...: starts a step that mostly waits (tests of real
# windows, Wine) in the background; collect shows its output.
waiting_pids=()
waiting_names=()
waiting() {
    local name=$1
    shift
    (step "$name" "$@" >"$logs/$name.out") &
    waiting_pids+=($!)
    waiting_names+=("$name")
}

# collect: waits for the background steps and shows their output in order.
collect() {
    local i
    for i in "${!waiting_pids[@]}"; do
        wait "${waiting_pids[$i]}" || failed+=("${waiting_names[$i]}")
        cat "$logs/${waiting_names[$i]}.out"
    done
    waiting_pids=()
    waiting_names=()
}

# not_run NAME WHY: a step that could not run counts as failed.
not_run() {
    echo "== $1: not run: $2"
    failed+=("$1")
}

configure() { cmake --preset "$1" -DMIRUFEA_TESTS=ON >/dev/null; }
build() { configure "$1" && cmake --build --preset "$1" -j "$jobs"; }

# tests_of BUILD-STEP NAME PRESET CTEST-ARGS...: the test set of a tree,
# if its build step passed.
tests_of() {
    local built=$1 name=$2 preset=$3
    shift 3
    if [[ " ${failed[*]} " == *" $built "* ]]; then
        not_run "$name" "its build failed"
    else
        waiting "$name" ctest --preset "$preset" "$@"
    fi
}

total=$SECONDS
step "install packages" bash scripts/install-deps.sh test
# The builds take the processors; the tests mostly wait for windows, so
# the test sets run side by side once the trees they need are built.
step "build" build default
step "build windows" build windows
step "build windows64" build windows64
tests_of "build" "tests" default -j "$jobs"
tests_of "build windows" "tests windows" windows
# The Wine tests run the shipped 32-bit program; its 64-bit twin's run in
# their place only where this machine runs no 32-bit code.
if bash tests/windows/program_choice.sh --runs-32bit >/dev/null; then
    tests_of "build windows64" "tests windows64" windows64 --label-exclude wine
else
    tests_of "build windows64" "tests windows64" windows64
fi
collect
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer. The
# packaging tests are left out there: they check the installed tree and the
# Debian package, which hold no code of their own to sanitize.
if step "build asan" build asan; then
    step "tests asan" ctest --preset asan -j "$jobs" --label-exclude packaging
else
    not_run "tests asan" "its build failed"
fi

echo "== all: $((SECONDS - total)) s"
# A skipped test says why on its output, which ctest keeps in its log.
skipped=$(grep -h -E '\*\*\*Skipped' "$logs"/*.log 2>/dev/null | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: +//; s/ *\.+\*\*\*Skipped.*//')
if [ -n "$skipped" ]; then
    echo "== skipped:"
    for test in $skipped; do
        echo "   $test: $(grep -h -A400 "^[0-9]*/[0-9]* Test: $test\$" build*/Testing/Temporary/LastTest*.log 2>/dev/null |
            grep -m1 '^SKIPPED:' | sed 's/^SKIPPED: //')"
    done
fi
if [ ${#failed[@]} -gt 0 ]; then
    printf '== failed: %s\n' "$(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')"
    exit 1
fi
echo "== every step passed"
