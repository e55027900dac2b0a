#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (behaviour tests on
# the test clock, picture tests, and the real program under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
ctest --preset default -j "$(nproc)"
# The Windows program, cross-built: its program file, and its 64-bit twin under Wine.
bash scripts/build-windows.sh --tests
