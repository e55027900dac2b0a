#!/usr/bin/env bash
# Cross-builds the Windows program: build-windows/mirufea.exe (32-bit, the
# one to hand out) and, with --tests, the 64-bit twin the tests run under
# Wine, then runs the Windows tests of both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
cmake --preset windows
cmake --build --preset windows -j "$jobs"
echo "built $(pwd)/build-windows/mirufea.exe"
if [ "${1:-}" = --tests ]; then
    cmake --preset windows64
    cmake --build --preset windows64 -j "$jobs"
    ctest --preset windows
    ctest --preset windows64
fi
