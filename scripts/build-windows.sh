#!/usr/bin/env bash
# Cross-builds the Windows program: build-windows/mirufea.exe (32-bit, the
# one to hand out).
#   --release  also the release files in build-windows/release/: the zip
#              and the installer (MSI), signed when MIRUFEA_SIGN_CERT and
#              MIRUFEA_SIGN_KEY are set (packaging/windows/make-release.sh)
#   --tests    also the 64-bit twin, and the Windows tests of both (under
#              Wine they run the 32-bit program; the twin's set runs only
#              where the machine runs no 32-bit code)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
cmake --preset windows
cmake --build --preset windows -j "$jobs"
echo "built $(pwd)/build-windows/mirufea.exe"
for option in "$@"; do
    case "$option" in
    --release)
        bash packaging/windows/make-release.sh build-windows build-windows/release
        ;;
    --tests)
        cmake --preset windows64
        cmake --build --preset windows64 -j "$jobs"
        ctest --preset windows
        ctest --preset windows64
        ;;
    *)
        echo "build-windows.sh: unknown option '$option' (--release, --tests)" >&2
        exit 2
        ;;
    esac
done
