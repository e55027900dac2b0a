#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (behaviour tests on
# the test clock, picture tests, and the real program under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
ctest --preset default -j "$(nproc)"
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer. The
# packaging tests are left out there: they check the installed tree and the
# Debian package, which hold no code of their own to sanitize.
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)" --label-exclude packaging
# The Windows program, cross-built: its program file, and its 64-bit twin under Wine.
bash scripts/build-windows.sh --tests
