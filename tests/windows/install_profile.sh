# scripts/build-windows.sh on a machine that lacks every package, run by
# a user who is not root: it stops before building with the one command
# to run, which names the cross-build's and the release's tools and none
# of what only the tests need (Wine, X servers, window managers, Qt);
# with --tests it asks for the tests' packages too.
# Usage: install_profile.sh SOURCE_DIR
set -euo pipefail
SOURCE=${1:?source folder}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# No package installed, and not root. The scripts alone: a build that
# went on would find no sources.
mkdir -p "$WORK/bin" "$WORK/root"
printf '#!/bin/sh\nexit 1\n' >"$WORK/bin/dpkg-query"
printf '#!/bin/sh\n[ "$1" = -u ] && { echo 1000; exit 0; }\nexec /usr/bin/id "$@"\n' >"$WORK/bin/id"
chmod +x "$WORK/bin/dpkg-query" "$WORK/bin/id"
cp -r "$SOURCE/scripts" "$WORK/root/"

# asked OPTION...: the packages build-windows.sh asks for, one a line.
asked() {
    local status=0
    PATH=$WORK/bin:$PATH bash "$WORK/root/scripts/build-windows.sh" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" != 0 ] || fail "build-windows.sh $*: went on without the packages"
    grep -q '^missing packages; run: sudo apt-get install -y ' "$WORK/err" ||
        fail "build-windows.sh $*: no install command but:"$'\n'"$(cat "$WORK/err")"
    [ "$(wc -l <"$WORK/err")" = 1 ] || fail "build-windows.sh $*: more than the one line:"$'\n'"$(cat "$WORK/err")"
    sed 's/^.*install -y //' "$WORK/err" | tr ' ' '\n' | sort >"$WORK/asked"
    [ -z "$(uniq -d "$WORK/asked")" ] || fail "build-windows.sh $*: asks twice for $(uniq -d "$WORK/asked")"
    cat "$WORK/asked"
}

asked --release >"$WORK/release"
for p in g++-mingw-w64-i686 cmake ninja-build wixl msitools osslsigncode faketime zip python3-olefile; do
    grep -qx "$p" "$WORK/release" || fail "the cross-build does not ask for $p"
done
for p in wine64 wine32:i386 xvfb sway weston openbox qt6-base-dev libgtest-dev g++-mingw-w64-x86-64; do
    grep -qx "$p" "$WORK/release" && fail "the cross-build asks for $p, which only the tests need"
done

asked --tests >"$WORK/tests"
for p in g++-mingw-w64-i686 wixl wine64 wine32:i386 g++-mingw-w64-x86-64 xvfb; do
    grep -qx "$p" "$WORK/tests" || fail "build-windows.sh --tests does not ask for $p"
done
echo PASS
