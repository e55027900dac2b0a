# Builds the program file again from a copy of the sources in another
# folder, later, without the compiler cache, and compares the bytes with
# the program file of this build: the same commit gives the same file.
# Usage: reproducible.sh SOURCE_DIR TOOLCHAIN_FILE BUILD_TYPE PROGRAM.exe
set -euo pipefail
SOURCE=${1:?source folder}
TOOLCHAIN=${2:?toolchain file}
BUILD_TYPE=${3:?build type}
EXE=${4:?program file}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mirufea-again.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

mkdir "$WORK/source"
for part in CMakeLists.txt src cmake packaging bench; do cp -r "$SOURCE/$part" "$WORK/source/"; done
toolchain=$WORK/source/cmake/$(basename "$TOOLCHAIN")
export CCACHE_DISABLE=1
cmake -S "$WORK/source" -B "$WORK/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DMIRUFEA_PEER=win32 -DMIRUFEA_TESTS=OFF >/dev/null
cmake --build "$WORK/build" --target mirufea >/dev/null
if ! cmp "$EXE" "$WORK/build/mirufea.exe"; then
    echo "FAIL: a second build gives another program file" >&2
    exit 1
fi
echo PASS
