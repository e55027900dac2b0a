#!/usr/bin/env bash
# Cross-builds the Windows program: build-windows/mirufea.exe (32-bit, the
# one to hand out).
#   --release  also the release files in build-windows/release/: the zip,
#              the installer (MSI) and SHA256SUMS, signed when
#              MIRUFEA_SIGN_CERT and MIRUFEA_SIGN_KEY are set
#              (packaging/windows/make-release.sh)
#   --tests    also the 64-bit twin, and the Windows tests of both (under
#              Wine they run the 32-bit program; the twin's set runs only
#              where the machine runs no 32-bit code)
# It installs what it needs (scripts/install-deps.sh): the cross-build
# tools alone, or with --tests what the tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
release=no tests=no
for option in "$@"; do
    case "$option" in
    --release) release=yes ;;
    --tests) tests=yes ;;
    *)
        echo "build-windows.sh: unknown option '$option' (--release, --tests)" >&2
        exit 2
        ;;
    esac
done

if [ "$tests" = yes ]; then
    bash scripts/install-deps.sh test
    build_tests=ON
else
    bash scripts/install-deps.sh windows
    build_tests=OFF
fi
jobs=$(nproc)
cmake --preset windows -DMIRUFEA_TESTS=$build_tests
cmake --build --preset windows -j "$jobs"
echo "built $(pwd)/build-windows/mirufea.exe"
if [ "$release" = yes ]; then
    bash packaging/windows/make-release.sh build-windows build-windows/release
fi
if [ "$tests" = yes ]; then
    cmake --preset windows64 -DMIRUFEA_TESTS=ON
    cmake --build --preset windows64 -j "$jobs"
    ctest --preset windows
    ctest --preset windows64
fi
