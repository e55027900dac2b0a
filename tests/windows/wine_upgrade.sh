# An upgrade as a user meets it: the installer of this build (version N)
# and that of a build one minor version later (N+1, from a copy of the
# sources with the project's version raised). Installed under Wine: N,
# then N+1 over it, leaves one entry, showing N+1, and the N+1 program
# file; N again is refused by the condition that carries the message,
# changing nothing; removing
# N+1 then leaves nothing behind.
source "$(dirname "$0")/wine.sh"
start_x
export LOCPATH=$WINE_RUN/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 2>/dev/null
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(dirname "$MIRUFEA")
NAME=ミルフェアドーガン

# --- N+1, built from a copy of the sources ----------------------------------
mkdir "$WORK/source"
for part in CMakeLists.txt src cmake packaging bench; do cp -r "$ROOT/$part" "$WORK/source/"; done
read -r OLD _ <"$BUILD/version"
IFS=. read -r major minor _ <<<"$OLD"
NEW=$major.$((minor + 1)).0
sed -i "s/^project(mirufea VERSION $OLD /project(mirufea VERSION $NEW /" "$WORK/source/CMakeLists.txt"
grep -q "VERSION $NEW " "$WORK/source/CMakeLists.txt" || fail "could not raise the version in the copy"
cmake -S "$WORK/source" -B "$WORK/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WORK/source/cmake/$(basename "${MIRUFEA_TOOLCHAIN:?}")" \
    -DCMAKE_BUILD_TYPE=Release -DMIRUFEA_PEER=win32 -DMIRUFEA_TESTS=OFF >/dev/null || fail "N+1: configure"
cmake --build "$WORK/build" -j 2 --target mirufea windows-picture-files >/dev/null || fail "N+1: build"
[ "$(cut -d' ' -f1 "$WORK/build/version")" = "$NEW" ] || fail "N+1 build says version $(cat "$WORK/build/version")"
# The shipped program file's record (pe.sh reads the 32-bit file).
if LC_ALL=C objdump -f "$MIRUFEA" | grep -q 'file format pei-i386'; then
    LC_ALL=C bash "$ROOT/tests/windows/pe.sh" "$WORK/build/mirufea.exe" "$WORK/build/pictures" "$WORK/build/version" >/dev/null ||
        fail "N+1: the program file does not carry version $NEW"
fi
make_release() { bash "$ROOT/packaging/windows/make-release.sh" "$1" "$WORK/$2" >/dev/null; ls "$WORK/$2"/*.msi; }
OLD_MSI=$(make_release "$BUILD" old)
NEW_MSI=$(make_release "$WORK/build" new)
win() { echo "Z:${1//\//\\}"; }

# --- Installed under Wine ---------------------------------------------------
users=$WINEPREFIX/drive_c/users
program=$users/$(id -un)/AppData/Local/Programs/mirufea/mirufea.exe
user_files() { (cd "$users" && find . | grep -v -e '^\./[^/]*/Temp' -e '/Microsoft/Installer$' | sort); }
# entries: "version" of each uninstall entry named $NAME, one a line.
entries() {
    "$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:32 2>/dev/null |
        iconv -f CP932 -t UTF-8 | tr -d '\r' | awk -v name="$NAME" '
            /^HKEY/ { shown = 0 }
            $1 == "DisplayName" && $3 == name { shown = 1 }
            $1 == "DisplayVersion" { version = $3 }
            /^$/ { if (shown) print version; shown = 0; version = "" }
            END { if (shown) print version }'
}
user_files >"$WORK/before"

"$WINE" msiexec /i "$(win "$OLD_MSI")" /qn || fail "installing $OLD: status $?"
[ "$(entries)" = "$OLD" ] || fail "after installing $OLD, entries: $(entries | paste -sd' ')"
cmp -s "$program" "$MIRUFEA" || fail "after installing $OLD the installed program is not its program file"

"$WINE" msiexec /i "$(win "$NEW_MSI")" /qn || fail "installing $NEW over $OLD: status $?"
[ "$(entries)" = "$NEW" ] || fail "after installing $NEW over $OLD, entries: $(entries | paste -sd' ')"
cmp -s "$program" "$WORK/build/mirufea.exe" || fail "after the upgrade the installed program is not the $NEW program file"

# The refusal is the launch condition that carries the message (its text
# is checked in release.sh: Wine's msiexec neither shows nor logs it
# without a user interface). The log in English, to be read here.
status=0
LC_ALL=C LANG=C "$WINE" msiexec /i "$(win "$OLD_MSI")" /qn /l*v "$(win "$WORK/downgrade.log")" || status=$?
[ "$status" != 0 ] || fail "installing $OLD over $NEW was not refused"
grep -q '^Found application: ' "$WORK/downgrade.log" || fail "the downgrade did not find the installed $NEW"
grep -q '^Action ended .*: LaunchConditions\. Return value 0\.' "$WORK/downgrade.log" ||
    fail "the downgrade was not refused by its launch condition: $(grep LaunchConditions "$WORK/downgrade.log")"
[ "$(entries)" = "$NEW" ] || fail "after the refused downgrade, entries: $(entries | paste -sd' ')"
cmp -s "$program" "$WORK/build/mirufea.exe" || fail "the refused downgrade changed the installed program"

"$WINE" msiexec /x "$(win "$NEW_MSI")" /qn || fail "removing $NEW: status $?"
user_files | diff "$WORK/before" - >&2 || fail "left behind after removal (before <, after >)"
[ -z "$(entries)" ] || fail "entries left after removal: $(entries | paste -sd' ')"
"$WINE" reg query 'HKCU\Software\mirufea' >/dev/null 2>&1 && fail "registry key left behind after removal"
echo "installed $OLD, upgraded to $NEW, refused $OLD again, removed $NEW"
echo PASS
