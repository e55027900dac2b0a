#!/usr/bin/env bash
# Installs what building and running need, builds the program, starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
# A newer compiler's new warnings must not stop a build to run.
cmake --preset default -DMIRUFEA_TESTS=OFF --compile-no-warning-as-error >/dev/null
cmake --build --preset default -j "$(nproc)" --target mirufea
exec ./build/src/app/mirufea
