# `cmake --install` into a fresh folder gives the program, its desktop entry,
# icons and software-centre listing, all valid.
MIRUFEA=${MIRUFEA:-unused}
source "$(dirname "$0")/../window/lib.sh"
source "$(dirname "$0")/check_tree.sh"

cmake --install "${BUILD_DIR:?}" --prefix "$WORK/prefix" >"$WORK/install.log" ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
check_tree "$WORK/prefix"
echo PASS
