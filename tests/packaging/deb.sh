# The Debian package: made by CPack, its control fields and dependencies,
# and, unpacked into a fresh folder, the same installed tree; the unpacked
# program runs and ends on the release letter.
MIRUFEA=${MIRUFEA:-set below to the unpacked program}
source "$(dirname "$0")/../window/lib.sh"
source "$(dirname "$0")/check_tree.sh"

cpack -G DEB --config "${BUILD_DIR:?}/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
debs=("$WORK"/package/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = mirufea ] || fail "package name is $(field Package)"
for name in Maintainer Section Description Version Architecture; do
    [ -n "$(field $name)" ] || fail "the package has no $name"
done
depends=$(field Depends)

# depends_on PACKAGE: whether some alternative of Depends names PACKAGE.
depends_on() { grep -qx "$1" <<<"$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g')"; }

# Every dependency is satisfied on this machine, as dpkg -i would require.
IFS=',' read -ra clauses <<<"$depends"
for clause in "${clauses[@]}"; do
    satisfied=
    IFS='|' read -ra alternatives <<<"$clause"
    for alt in "${alternatives[@]}"; do
        read -r name op version <<<"$(sed 's/[()]/ /g' <<<"$alt")"
        installed=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null) || continue
        [[ $installed == "install ok installed "* ]] || continue
        if [ -z "${op:-}" ] || dpkg --compare-versions "${installed##* }" "$op" "$version"; then
            satisfied=yes
        fi
    done
    [ -n "$satisfied" ] || fail "dependency not satisfiable here: $clause"
done

for font in fonts-ipafont-gothic fonts-ipafont-mincho; do
    depends_on "$font" || fail "the package does not depend on $font"
done

# Debian's own checks: no errors, no warnings.
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(grep -v '^running with root' "$WORK/lintian.log")"
dpkg-deb --extract "$deb" "$WORK/root"
check_tree "$WORK/root/usr"
# (Read whole before grep: grep -q would stop reading, and pipefail would
# count the writer's broken pipe as a failure.)
dynamic=$(readelf -d "$WORK/root/usr/bin/mirufea")
grep -q "FLAGS.*BIND_NOW" <<<"$dynamic" || fail "the program is not linked with -z now"
symbols=$(nm -D "$WORK/root/usr/bin/mirufea")
grep -q "__fprintf_chk" <<<"$symbols" || fail "the program is not built with _FORTIFY_SOURCE"
[ -z "$(readelf -S "$WORK/root/usr/bin/mirufea" | grep '\.comment')" ] || fail "the program keeps its .comment section"

# Each library the program links directly comes from a package it depends on.
MIRUFEA=$WORK/root/usr/bin/mirufea
while read -r library; do
    path=$(ldd "$MIRUFEA" | awk -v lib="$library" '$1==lib {print $3}')
    [ -n "$path" ] && [ "$path" != "not" ] || fail "$library is not found"
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")") || fail "no package owns $path"
    owner=${owner%%:*}
    depends_on "$owner" || fail "$library comes from $owner, which is not a dependency"
done < <(readelf -d "$MIRUFEA" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

start_x 640x480
start_program
lock_with 0
xdotool key q
await_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "the installed program did not end on the release letter: $EXIT_STATUS"
echo PASS
