# The 32-bit program file as Windows sees it, read from Linux: machine and
# subsystem, the DLLs it imports, stripped and without a time stamp, the
# icon group, the manifest and the version record, both carrying the
# project's version from VERSION_FILE (the build's ./version: "1.0.0 1.00").
# Usage: pe.sh PROGRAM.exe PICTURES_FOLDER VERSION_FILE
set -euo pipefail
EXE=${1:?program file}
PICTURES=${2:?folder with globe.ico}
read -r VERSION TEXT <"${3:?version file of the build}"
IFS=. read -r MAJOR MINOR PATCH <<<"$VERSION"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# number FILE OFFSET BYTES: an unsigned little-endian number.
number() { od -An -tu"$3" -j "$2" -N "$3" "$1" | tr -d ' '; }

# --- Machine, subsystem, imports --------------------------------------
objdump -p "$EXE" >"$WORK/headers"
grep -q 'file format pei-i386' "$WORK/headers" || fail "not a 32-bit x86 program file"
grep -Eq '^Magic[[:space:]]+010b' "$WORK/headers" || fail "not a PE32 optional header"
grep -Eq '^Subsystem[[:space:]]+00000002' "$WORK/headers" || fail "subsystem is not Windows GUI"
[ "$(number "$EXE" $(($(number "$EXE" 60 4) + 4)) 2)" = $((0x14c)) ] || fail "machine is not i386"

system_dlls='^(kernel32|user32|gdi32|dwmapi|comctl32|winmm|imm32|msvcrt|advapi32|shell32|ole32|oleaut32|oleacc|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'
dlls=$(awk '/DLL Name:/ { print tolower($3) }' "$WORK/headers")
[ -n "$dlls" ] || fail "no imports found"
for dll in $dlls; do
    [[ $dll =~ $system_dlls ]] || fail "imports $dll, which is not part of the system"
done
for dll in kernel32.dll user32.dll gdi32.dll; do
    grep -qx "$dll" <<<"$dlls" || fail "does not import $dll"
done

# --- Stripped, no link time ---------------------------------------------
# COFF header: machine, sections, time stamp, symbol table, symbol count.
coff=$(($(number "$EXE" 60 4) + 4))
[ "$(number "$EXE" $((coff + 4)) 4)" = 0 ] || fail "the program file carries a link time stamp"
[ "$(number "$EXE" $((coff + 8)) 4) $(number "$EXE" $((coff + 12)) 4)" = "0 0" ] || fail "the program file has a symbol table"
objdump -h "$EXE" | grep -q ' \.debug' && fail "the program file has debugging sections"

# --- Resources: every one Japanese ------------------------------------
wrestool -l "$EXE" >"$WORK/resources"
[ -s "$WORK/resources" ] || fail "no resources"
grep -v -- '--language=1041 ' "$WORK/resources" && fail "resources above are not Japanese"

# --- Icon group 1: images 30001 (32 x 32) and 30002 (16 x 16) ----------
# Group directory: reserved 0, type 1, count, then 14-byte entries:
# width, height, colours, reserved, planes, bit count, size, id.
wrestool -x --raw --type=14 --name=1 "$EXE" >"$WORK/group"
group="$WORK/group"
[ "$(stat -c %s "$group")" = 34 ] || fail "icon group 1 is not a two-image group"
[ "$(number "$group" 0 2) $(number "$group" 2 2) $(number "$group" 4 2)" = "0 1 2" ] || fail "icon group header"
icon="$PICTURES/globe.ico"
[ "$(number "$icon" 4 2)" = 2 ] || fail "globe.ico should hold two images"
i=0
for expected in "30001 32" "30002 16"; do
    read -r id side <<<"$expected"
    entry=$((6 + 14 * i))
    file_entry=$((6 + 16 * i))
    [ "$(number "$group" $((entry + 12)) 2)" = "$id" ] || fail "group entry $i does not name image $id"
    [ "$(number "$group" "$entry" 1)" = "$side" ] || fail "image $id is not ${side} pixels wide"
    cmp -s <(head -c $((entry + 12)) "$group" | tail -c 12) <(head -c $((file_entry + 12)) "$icon" | tail -c 12) ||
        fail "group entry $i differs from the globe icon's directory entry"
    wrestool -x --raw --type=3 --name="$id" "$EXE" >"$WORK/image$id"
    length=$(number "$icon" $((file_entry + 8)) 4)
    offset=$(number "$icon" $((file_entry + 12)) 4)
    tail -c +$((offset + 1)) "$icon" | head -c "$length" >"$WORK/globe$id"
    cmp -s "$WORK/image$id" "$WORK/globe$id" || fail "image $id differs from the globe icon's image"
    i=$((i + 1))
done
[ "$(grep -c -- '--type=3 ' "$WORK/resources")" = 2 ] || fail "icon images other than 30001 and 30002"
[ "$(grep -c -- '--type=14 ' "$WORK/resources")" = 1 ] || fail "icon groups other than 1"

# --- Version record ----------------------------------------------------
# Every node of the record as "path<TAB>type<TAB>value in hex".
wrestool -x --raw --type=16 --name=1 "$EXE" | od -An -v -tu1 |
    awk -f "$(dirname "$0")/version_record.awk" >"$WORK/version"
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -d ' \n'; }
# The fixed part: signature, structure version, file version and product
# version, MAJOR.MINOR.PATCH.0 (most significant 32 bits first, each
# little-endian), flag mask, flags, system (Windows NT, 32-bit), type
# (application), subtype, date.
le32() { printf '%02x%02x%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
packed=$(le32 $((MAJOR << 16 | MINOR)))$(le32 $((PATCH << 16)))
fixed=$(awk -F'\t' '$1 == "VS_VERSION_INFO" { print $3 }' "$WORK/version")
[ "${fixed:0:16}" = bd04effe00000100 ] || fail "no fixed version information"
[ "${fixed:16:16}" = "$packed" ] || fail "file version is not $VERSION.0"
[ "${fixed:32:16}" = "$packed" ] || fail "product version is not $VERSION.0"
[ "${fixed:56:32}" = 00000000040004000100000000000000 ] || fail "flags, system or type are not those of an application"
# The strings: one block, Japanese (0x0411) in Unicode (1200), and the
# translation naming the same.
block=VS_VERSION_INFO/StringFileInfo/041104B0
{
    printf '%s\t1\t\n' VS_VERSION_INFO/StringFileInfo $block VS_VERSION_INFO/VarFileInfo
    for pair in "CompanyName=The mirufea developers" "FileDescription=ミルフェアドーガン" "FileVersion=$TEXT" \
        "InternalName=mirufea" "LegalCopyright=Copyright © 2026 The mirufea developers" \
        "OriginalFilename=mirufea.exe" "ProductName=ミルフェアドーガン" "ProductVersion=$TEXT"; do
        printf '%s\t1\t%s\n' "$block/${pair%%=*}" "$(utf16 "${pair#*=}")"
    done
    printf 'VS_VERSION_INFO/VarFileInfo/Translation\t0\t1104b004\n'
} | sort >"$WORK/expected"
awk -F'\t' '$1 != "VS_VERSION_INFO"' "$WORK/version" | sort >"$WORK/found"
diff "$WORK/expected" "$WORK/found" >&2 || fail "version strings (expected <, found >)"

# --- Manifest -----------------------------------------------------------
# The user's own rights, Windows 7 to 11, each monitor at its own scale,
# common controls 6.
wrestool -x --raw --type=24 --name=1 "$EXE" >"$WORK/manifest"
cat >"$WORK/expected" <<END
dependency Microsoft.Windows.Common-Controls 6.0.0.0 * 6595b64144ccf1df *
dpiAware true/pm
dpiAwareness PerMonitorV2, PerMonitor
execution level asInvoker uiAccess=false
identity win32 io.github.mirufea.Mirufea $VERSION.0
supportedOS {1f676c76-80e1-4239-95bb-83d0f6d0da78}
supportedOS {35138b9a-5d96-4fbd-8e2d-a2440225f93a}
supportedOS {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}
supportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
END
/usr/bin/python3 "$(dirname "$0")/manifest.py" <"$WORK/manifest" >"$WORK/found" || fail "the manifest does not read"
diff "$WORK/expected" "$WORK/found" >&2 || fail "manifest (expected <, found >)"

[ "$failures" = 0 ] || exit 1
echo PASS
