# The release step (packaging/windows/make-release.sh) from this build:
# file and folder names from the project's version, as the README names
# them; the same zip and MSI bytes when made again later under another
# umask; SHA256SUMS of both; the MSI's summary in Japanese (1041, its
# texts in the code page it names), the program's version in its File
# table, its major-upgrade rows and the refusal of a downgrade; without a
# certificate nothing is signed, and with a throw-away self-signed one
# the program file (in the zip and in the MSI) and the MSI carry
# Authenticode SHA-256 signatures that verify; a wrong or missing pass
# phrase and a time-stamp server that does not answer each stop it with
# one line.
# Usage: release.sh BUILD_DIR
set -euo pipefail
BUILD=${1:?Windows build folder}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
read -r VERSION TEXT <"$BUILD/version"
NAME=mirufea-$TEXT-windows-x86
release() { bash "$ROOT/packaging/windows/make-release.sh" "$BUILD" "$WORK/$1" >/dev/null; }

(umask 022 && release first)
sleep 1.1
(umask 077 && release again)
for ext in zip msi; do
    [ -f "$WORK/first/$NAME.$ext" ] || fail "no $NAME.$ext"
    cmp -s "$WORK/first/$NAME.$ext" "$WORK/again/$NAME.$ext" || fail "$NAME.$ext differs when made again later, umask 077"
done
MSI=$WORK/first/$NAME.msi

# SHA256SUMS beside them, of both and only those.
[ -f "$WORK/first/SHA256SUMS" ] || fail "no SHA256SUMS"
[ "$(awk '{ print $2 }' "$WORK/first/SHA256SUMS" | tr '\n' ' ')" = "$NAME.zip $NAME.msi " ] ||
    fail "SHA256SUMS lists: $(awk '{ print $2 }' "$WORK/first/SHA256SUMS")"
(cd "$WORK/first" && sha256sum --quiet -c SHA256SUMS) >&2 || fail "SHA256SUMS does not match the files"

# The zip: one folder named by the version; the README names the release.
unzip -q "$WORK/first/$NAME.zip" -d "$WORK/zip"
[ "$(ls "$WORK/zip")" = "mirufea-$TEXT" ] || fail "zip folder: $(ls "$WORK/zip")"
readme=$WORK/zip/mirufea-$TEXT/README.txt
[ "$(head -1 "$readme")" = $'\357\273\277'"ミルフェアドーガン $TEXT"$'\r' ] || fail "README.txt does not start with the version $TEXT"
grep -qF "$NAME.msi" "$readme" || fail "README.txt does not name $NAME.msi"
grep -q '@' "$readme" && fail "README.txt keeps a placeholder: $(grep '@' "$readme")"

# The README and docs/ name the release files of this version, and no others.
names=$(cat "$ROOT/README.md" "$ROOT"/docs/*.md | grep -o 'mirufea-[0-9][0-9.]*-windows-x86' | sort -u)
[ "$names" = "$NAME" ] || fail "README.md and docs/ name $(echo $names), expected $NAME"

# The MSI's summary and tables.
msiinfo suminfo "$MSI" >"$WORK/summary"
grep -qx 'Template: Intel;1041' "$WORK/summary" || fail "summary language: $(grep Template "$WORK/summary")"
# The summary's texts are read in the code page it names (property 1).
msiinfo extract "$MSI" $'\005SummaryInformation' >"$WORK/summary.stream"
codepage=$(python3 - "$WORK/summary.stream" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
section, = struct.unpack_from("<I", data, 44)
for i in range(struct.unpack_from("<I", data, section + 4)[0]):
    pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
    if pid == 1:
        print(struct.unpack_from("<H", data, section + offset + 4)[0])
PY
)
[ "$codepage" = 932 ] || fail "the summary's code page is '$codepage', not 932 (Japanese)"
subject=$(grep -a '^Subject: ' "$WORK/summary" | iconv -f "CP$codepage" -t UTF-8) ||
    fail "the summary's subject is not text in code page $codepage"
[ "$subject" = "Subject: ミルフェアドーガン $TEXT" ] || fail "summary subject, read in code page $codepage: $subject"
table() { msiinfo export "$MSI" "$1" | tr -d '\r' | tail -n +4; }
table File | awk -F'\t' '$1 == "mirufea.exe" { print $5, $6 }' >"$WORK/file"
[ "$(cat "$WORK/file")" = "$VERSION.0 1041" ] || fail "File table, mirufea.exe version and language: $(cat "$WORK/file")"
table Property | grep -qx "ProductVersion	$VERSION" || fail "ProductVersion is not $VERSION"
upgrade_code=$(table Property | awk -F'\t' '$1 == "UpgradeCode" { print $2 }')
# UpgradeCode, VersionMin, VersionMax, Language, Attributes, Remove, ActionProperty.
table Upgrade | sort >"$WORK/upgrade"
printf '%s\n' "$upgrade_code		$VERSION		1		WIX_UPGRADE_DETECTED" \
    "$upgrade_code	$VERSION			2		WIX_DOWNGRADE_DETECTED" | sort | diff - "$WORK/upgrade" >&2 ||
    fail "Upgrade table (expected <, found >)"
table InstallExecuteSequence | grep -q '^RemoveExistingProducts	' || fail "no RemoveExistingProducts action"
table LaunchCondition | grep -q '^NOT WIX_DOWNGRADE_DETECTED	より新しい版.*A later version of mirufea is already installed\.$' ||
    fail "no refusal of a downgrade: $(table LaunchCondition)"

# Unsigned without a certificate.
osslsigncode verify -in "$WORK/zip/mirufea-$TEXT/mirufea.exe" >/dev/null 2>&1 && fail "the program is signed without a certificate"
osslsigncode verify -in "$MSI" >/dev/null 2>&1 && fail "the MSI is signed without a certificate"

# A throw-away code-signing certificate, its key under a pass phrase.
openssl req -x509 -newkey rsa:2048 -passout pass:right -days 2 -subj "/CN=mirufea test signer" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$WORK/key.pem" -out "$WORK/cert.pem" 2>/dev/null || fail "openssl could not make a certificate"
export MIRUFEA_SIGN_CERT=$WORK/cert.pem MIRUFEA_SIGN_KEY=$WORK/key.pem

# refused WHAT EXPECTED [VAR=VALUE...]: the release made with those
# settings fails with status 1, one line on stderr that says EXPECTED,
# and no release files.
refused() {
    local what=$1 expected=$2 status=0
    shift 2
    env "$@" bash "$ROOT/packaging/windows/make-release.sh" "$BUILD" "$WORK/$what" >/dev/null 2>"$WORK/$what.err" ||
        status=$?
    [ "$status" = 1 ] || fail "$what: status $status, not 1"
    [ "$(wc -l <"$WORK/$what.err")" = 1 ] || fail "$what: not one line but:"$'\n'"$(cat "$WORK/$what.err")"
    grep -qF "$expected" "$WORK/$what.err" || fail "$what: '$(cat "$WORK/$what.err")' does not say '$expected'"
    [ -z "$(ls "$WORK/$what")" ] || fail "$what: left $(ls "$WORK/$what")"
}
refused wrong-pass "does not open the signing key" MIRUFEA_SIGN_PASS=wrong
refused no-pass "needs MIRUFEA_SIGN_PASS" MIRUFEA_SIGN_PASS=
# Nothing listens on a port just given back.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
refused no-timestamp "time-stamp server http://127.0.0.1:$port/" MIRUFEA_SIGN_PASS=right \
    MIRUFEA_TIMESTAMP_URL="http://127.0.0.1:$port/"

MIRUFEA_SIGN_PASS=right release signed
unzip -q "$WORK/signed/$NAME.zip" -d "$WORK/signed/zip"
msiextract -C "$WORK/signed/msi" "$WORK/signed/$NAME.msi" >/dev/null
for file in "$WORK/signed/zip/mirufea-$TEXT/mirufea.exe" "$WORK/signed/msi/Programs/mirufea/mirufea.exe" \
    "$WORK/signed/$NAME.msi"; do
    osslsigncode verify -CAfile "$WORK/cert.pem" -in "$file" >"$WORK/verify" 2>&1 ||
        fail "$(basename "$file"): the signature does not verify: $(grep -i -m3 'fail\|error' "$WORK/verify")"
    grep -q 'Message digest algorithm *: SHA256' "$WORK/verify" ||
        fail "$(basename "$file"): not signed with SHA-256: $(grep -i 'digest algorithm' "$WORK/verify")"
done
echo PASS
