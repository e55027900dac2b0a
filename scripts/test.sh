#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the behaviour tests
# on the test clock, the pictures, the real program under Xvfb, the package,
# the same under the sanitizers, and the Windows program (its program file,
# and its 64-bit twin under Wine). Warnings are errors. Prints how long each
# step took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# step NAME COMMAND...: runs a step and says how long it took.
step() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}

# waiting NAME COMMAND...: starts a step that mostly waits (tests of real
# windows, Wine) in the background, its output in a log of its own.
waiting_pids=()
waiting_names=()
waiting() {
    local name=$1
    shift
    (step "$name" "$@") >"$logs/$name.log" 2>&1 &
    waiting_pids+=($!)
    waiting_names+=("$name")
}

# collect: waits for the background steps, shows their logs, fails if one did.
collect() {
    local failed=0 i
    for i in "${!waiting_pids[@]}"; do
        wait "${waiting_pids[$i]}" || failed=1
        cat "$logs/${waiting_names[$i]}.log"
    done
    waiting_pids=()
    waiting_names=()
    return $failed
}

configure() { cmake --preset "$1" -DMIRUFEA_TESTS=ON -DMIRUFEA_WERROR=ON >/dev/null; }
build() { configure "$1" && cmake --build --preset "$1" -j "$jobs"; }

total=$SECONDS
step "install packages" bash scripts/install-deps.sh test
# The builds take the processors; the tests mostly wait for windows, so
# the test sets run side by side once the trees they need are built.
step "build" build default
step "build windows" build windows
step "build windows64" build windows64
waiting "tests" ctest --preset default -j "$jobs"
waiting "tests windows" ctest --preset windows
waiting "tests windows64" ctest --preset windows64
collect
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer. The
# packaging tests are left out there: they check the installed tree and the
# Debian package, which hold no code of their own to sanitize.
step "build asan" build asan
step "tests asan" ctest --preset asan -j "$jobs" --label-exclude packaging
echo "== all: $((SECONDS - total)) s"
