# Makes the Windows release files from a Windows build folder (its
# mirufea.exe, pictures/globe.ico, and ./version, which CMake writes from
# the project's version) in OUT_DIR: mirufea-<text>-windows-x86.zip (a
# folder holding the program, README.txt and LICENSE.txt) and
# mirufea-<text>-windows-x86.msi (the installer, mirufea.wxs), where
# <text> is the version record's text ("1.00" for 1.0.0).
#
# Signing: with MIRUFEA_SIGN_CERT (certificate chain, PEM) and
# MIRUFEA_SIGN_KEY (its private key, PEM; MIRUFEA_SIGN_PASS if it has a
# pass phrase) set, the program file and the MSI are signed (Authenticode,
# SHA-256), time-stamped by the RFC 3161 server at MIRUFEA_TIMESTAMP_URL if
# set. Without them the files stay unsigned.
# Usage: make-release.sh BUILD_DIR OUT_DIR
set -euo pipefail
BUILD=${1:?Windows build folder}
OUT=${2:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
read -r version text <"$BUILD/version"
name=mirufea-$text-windows-x86
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

# sign FILE: signs FILE in place when a certificate is given.
sign() {
    [ -n "${MIRUFEA_SIGN_CERT:-}" ] || return 0
    local args=(-certs "$MIRUFEA_SIGN_CERT" -key "${MIRUFEA_SIGN_KEY:?the key of MIRUFEA_SIGN_CERT}" -h sha256
        -n "ミルフェアドーガン")
    [ -n "${MIRUFEA_SIGN_PASS:-}" ] && args+=(-pass "$MIRUFEA_SIGN_PASS")
    [ -n "${MIRUFEA_TIMESTAMP_URL:-}" ] && args+=(-ts "$MIRUFEA_TIMESTAMP_URL")
    osslsigncode sign "${args[@]}" -in "$1" -out "$1.signed" >/dev/null
    mv "$1.signed" "$1"
}

# Text files as Notepad reads them everywhere: Windows line ends, and the
# Japanese README marked as UTF-8.
crlf() { sed 's/\r*$/\r/' "$1"; }
folder=$stage/mirufea-$text
mkdir "$folder"
cp "$BUILD/mirufea.exe" "$folder/mirufea.exe"
sign "$folder/mirufea.exe"
{ printf '\357\273\277'; sed "s/@VERSION@/$text/g; s/@NAME@/$name/g" "$here/README.txt" | crlf /dev/stdin; } \
    >"$folder/README.txt"
crlf "$root/LICENSE" >"$folder/LICENSE.txt"

# The same zip and MSI from the same commit: the files and the MSI's
# summary dated by the commit, in a fixed order, without the extra
# attributes zip would add, and codes derived from what is packaged.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1767225600)}
touch -d "@$epoch" "$folder" "$folder"/*
rm -f "$OUT/$name.zip"
(cd "$stage" && TZ=UTC zip -q -X "$OUT/$name.zip" "mirufea-$text/" "mirufea-$text/mirufea.exe" \
    "mirufea-$text/README.txt" "mirufea-$text/LICENSE.txt")

# uuid NAME: a GUID of its own for NAME, the same each time.
uuid() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.NAMESPACE_URL, sys.argv[1])).upper())' "$1"; }
product_code=$(uuid "mirufea-windows-product/$version")
package_code=$(uuid "mirufea-windows-package/$(cat "$here/mirufea.wxs" "$folder"/* | sha256sum | cut -c1-64)")
# The clock stands still at the commit's time (-f): a running clock would
# let the dates depend on how long the tools take.
at_commit() { TZ=UTC faketime -f "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" "$@"; }

# wixl reads the files named in mirufea.wxs from the folder it runs in.
cp "$BUILD/pictures/globe.ico" "$folder/"
msi=$OUT/$name.msi
rm -f "$msi"
(cd "$folder" && at_commit wixl -a x86 -D Version="$version" -D VersionText="$text" -D ProductCode="$product_code" \
    -o "$msi" "$here/mirufea.wxs")
# wixl drops text it cannot write in the database's code page, and has
# none for Japanese: the database becomes UTF-8, then takes the Japanese
# names of the product (the uninstall entry) and of the Start-menu
# shortcut (short name for old systems | long name), and the refusal of a
# downgrade in both languages. It leaves the program's version out of the
# File table, and its summary says English and carries a random package
# code: set those too.
printf '\r\n\r\n65001\t_ForceCodepage\r\n' >"$stage/_ForceCodepage.idt"
(cd "$stage" && at_commit msibuild "$msi" -i _ForceCodepage.idt \
    -q "UPDATE Property SET Value='ミルフェアドーガン' WHERE Property='ProductName'" \
    -q "UPDATE Shortcut SET Name='mirufea|ミルフェアドーガン', Description='スクリーンロック' WHERE Shortcut='StartMenuShortcut'" \
    -q "UPDATE LaunchCondition SET Description='より新しい版のミルフェアドーガンがインストールされています。 A later version of mirufea is already installed.' WHERE Condition='NOT WIX_DOWNGRADE_DETECTED'" \
    -q "UPDATE File SET Version='$version.0', Language='1041' WHERE File='mirufea.exe'" \
    -s "ミルフェアドーガン $text" "The mirufea developers" "Intel;1041" "{$package_code}")
sign "$msi"
echo "made $OUT/$name.zip and $OUT/$name.msi"
