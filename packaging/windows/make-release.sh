# Makes the Windows release files from a Windows build folder (its
# mirufea.exe, pictures/globe.ico, and ./version, which CMake writes from
# the project's version) in OUT_DIR: mirufea-<text>-windows-x86.zip (a
# folder holding the program, README.txt and LICENSE.txt) and
# mirufea-<text>-windows-x86.msi (the installer, mirufea.wxs), where
# <text> is the version record's text ("1.00" for 1.0.0), and SHA256SUMS,
# their SHA-256 sums (`sha256sum -c SHA256SUMS` checks them).
#
# Signing: with MIRUFEA_SIGN_CERT (certificate chain, PEM) and
# MIRUFEA_SIGN_KEY (its private key, PEM; MIRUFEA_SIGN_PASS if it has a
# pass phrase) set, the program file and the MSI are signed (Authenticode,
# SHA-256), time-stamped by the RFC 3161 server at MIRUFEA_TIMESTAMP_URL if
# set. Without them the files stay unsigned. A key that cannot be read
# with the pass phrase, or a time-stamp server that does not answer, stops
# it with one line on stderr and status 1, and no release files.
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

# die MESSAGE: the one line a failure gives.
die() {
    echo "make-release.sh: $*" >&2
    rm -f "$OUT/$name.zip" "$OUT/$name.msi"
    exit 1
}

# The release files of a run that fails are not left from an earlier one.
rm -f "$OUT/$name.zip" "$OUT/$name.msi" "$OUT/SHA256SUMS"

# The pass phrase goes to the tools in the environment or in a file of
# the private stage folder, never on a command line others can read.
if [ -n "${MIRUFEA_SIGN_CERT:-}" ]; then
    key=${MIRUFEA_SIGN_KEY:?the key of MIRUFEA_SIGN_CERT}
    if ! MIRUFEA_SIGN_PASS=${MIRUFEA_SIGN_PASS:-} openssl pkey -in "$key" -passin env:MIRUFEA_SIGN_PASS -noout \
        </dev/null >/dev/null 2>&1; then
        [ -n "${MIRUFEA_SIGN_PASS:-}" ] &&
            die "MIRUFEA_SIGN_PASS does not open the signing key $key (a wrong pass phrase?)"
        die "cannot read the signing key $key (none there, or one that needs MIRUFEA_SIGN_PASS)"
    fi
    printf '%s' "${MIRUFEA_SIGN_PASS:-}" >"$stage/pass"
fi

# sign FILE: signs FILE in place when a certificate is given.
sign() {
    [ -n "${MIRUFEA_SIGN_CERT:-}" ] || return 0
    local args=(-certs "$MIRUFEA_SIGN_CERT" -key "$MIRUFEA_SIGN_KEY" -h sha256 -n "ミルフェアドーガン")
    [ -n "${MIRUFEA_SIGN_PASS:-}" ] && args+=(-readpass "$stage/pass")
    [ -n "${MIRUFEA_TIMESTAMP_URL:-}" ] && args+=(-ts "$MIRUFEA_TIMESTAMP_URL")
    if ! osslsigncode sign "${args[@]}" -in "$1" -out "$1.signed" </dev/null >"$stage/sign.log" 2>&1; then
        grep -qi 'timestamp' "$stage/sign.log" &&
            die "the time-stamp server $MIRUFEA_TIMESTAMP_URL (MIRUFEA_TIMESTAMP_URL) could not be reached or gave no time stamp"
        die "osslsigncode could not sign $(basename "$1"): $(grep -v -m1 -e '^$' -e 'pass phrase' "$stage/sign.log")"
    fi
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
# summary dated by the commit, in a fixed order, with fixed permissions
# (zip keeps them, and the umask would decide them), without the extra
# attributes zip would add, and codes derived from what is packaged.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1767225600)}
chmod 755 "$folder" "$folder/mirufea.exe"
chmod 644 "$folder/README.txt" "$folder/LICENSE.txt"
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
# code: set those too. The summary's texts are read in the summary's own
# code page, an ANSI one, which wixl marks 1252 whatever it is told: they
# are written in code page 932 (Shift-JIS) and marked so.
printf '\r\n\r\n65001\t_ForceCodepage\r\n' >"$stage/_ForceCodepage.idt"
(cd "$stage" && at_commit msibuild "$msi" -i _ForceCodepage.idt \
    -q "UPDATE Property SET Value='ミルフェアドーガン' WHERE Property='ProductName'" \
    -q "UPDATE Shortcut SET Name='mirufea|ミルフェアドーガン', Description='スクリーンロック' WHERE Shortcut='StartMenuShortcut'" \
    -q "UPDATE LaunchCondition SET Description='より新しい版のミルフェアドーガンがインストールされています。 A later version of mirufea is already installed.' WHERE Condition='NOT WIX_DOWNGRADE_DETECTED'" \
    -q "UPDATE File SET Version='$version.0', Language='1041' WHERE File='mirufea.exe'" \
    -s "$(printf '%s' "ミルフェアドーガン $text" | iconv -f UTF-8 -t CP932)" "The mirufea developers" "Intel;1041" \
    "{$package_code}")
/usr/bin/python3 "$here/summary_codepage.py" "$msi" 932
sign "$msi"
(cd "$OUT" && sha256sum "$name.zip" "$name.msi" >SHA256SUMS)
echo "made $OUT/$name.zip, $OUT/$name.msi and $OUT/SHA256SUMS"
