# The installer, made with the same script and table as the release from
# the program under test: its tables and files read from Linux, then
# installed with msiexec in the test's Wine prefix without administrator
# rights, started from its Start-menu shortcut, and removed again, leaving
# nothing behind.
source "$(dirname "$0")/wine.sh"
start_x
export LOCPATH=$WINE_RUN/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 2>/dev/null
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
NAME=ミルフェアドーガン
read -r VERSION TEXT <"$(dirname "$MIRUFEA")/version"
bash "$ROOT/packaging/windows/make-release.sh" "$(dirname "$MIRUFEA")" "$WORK/release" >/dev/null
MSI=$WORK/release/mirufea-$TEXT-windows-x86.msi
[ -f "$MSI" ] || fail "no $(basename "$MSI") made"
win_path() { echo "Z:${1//\//\\}"; }
MSI_WIN=$(win_path "$MSI")

# --- The package, read from Linux -----------------------------------------
# Word count 10: compressed files, no administrator rights needed.
msiinfo suminfo "$MSI" | grep -qx 'Source: 10 (a)' || fail "the package asks for administrator rights"
msiinfo export "$MSI" Property | tr -d '\r' >"$WORK/properties"
for row in "ProductName	$NAME" "ProductVersion	$VERSION" "Manufacturer	The mirufea developers" \
    "ProductLanguage	1041" "ARPPRODUCTICON	globe.ico"; do
    grep -qxF "$row" "$WORK/properties" || fail "no property row '$row'"
done
grep -q '^ALLUSERS' "$WORK/properties" && fail "the package installs for all users"
PRODUCT=$(awk -F'\t' '$1 == "ProductCode" { print $2 }' "$WORK/properties")
msiinfo export "$MSI" Shortcut | tr -d '\r' | awk -F'\t' '$1 == "StartMenuShortcut" { print $2, $3, $5, $9 }' >"$WORK/shortcut"
[ "$(cat "$WORK/shortcut")" = "ProgramMenuFolder mirufea|$NAME [INSTALLDIR]mirufea.exe globe.ico" ] ||
    fail "Start-menu shortcut: $(cat "$WORK/shortcut")"
msiinfo extract "$MSI" Icon.globe.ico >"$WORK/icon"
cmp -s "$WORK/icon" "$(dirname "$MIRUFEA")/pictures/globe.ico" || fail "the shortcut's icon is not the globe"
msiextract -C "$WORK/files" "$MSI" | sort >"$WORK/listed"
printf '%s\n' Programs/mirufea/LICENSE.txt Programs/mirufea/README.txt Programs/mirufea/mirufea.exe |
    diff - "$WORK/listed" >&2 || fail "files in the package (expected <, found >)"
cmp -s "$MIRUFEA" "$WORK/files/Programs/mirufea/mirufea.exe" || fail "the packaged program is not the program"
[ "$(head -c 3 "$WORK/files/Programs/mirufea/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "README.txt is not marked as UTF-8"
grep -q $'\r$' "$WORK/files/Programs/mirufea/LICENSE.txt" || fail "LICENSE.txt has no Windows line ends"

# The summary as Windows Installer reads it (its automation object): the
# subject in Japanese. Windows reads it in the summary's code page, Wine
# in the system's (932 in this Japanese locale): either way Shift-JIS.
"$WINE" cscript //nologo "$(win_path "$ROOT/tests/windows/summary.vbs")" "$MSI_WIN" "$(win_path "$WORK/summary.txt")" ||
    fail "cscript summary.vbs: status $?"
iconv -f UTF-16 -t UTF-8 "$WORK/summary.txt" | tr -d '\r' >"$WORK/summary"
printf '%s\n' 932 "$NAME $TEXT" | diff - "$WORK/summary" >&2 ||
    fail "the summary's code page and subject under Windows Installer (expected <, found >)"

# --- Installed and removed under Wine ---------------------------------------
users=$WINEPREFIX/drive_c/users
user=$(id -un)
# reg answers in the console's code page.
reg_query() { "$WINE" reg query "$@" 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r'; }
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$PRODUCT"
# What the user's folders hold, apart from temporary files and the
# installer's own cache folder (Windows keeps it).
user_files() { (cd "$users" && find . | grep -v -e '^\./[^/]*/Temp' -e '/Microsoft/Installer$' | sort); }
user_files >"$WORK/before"

"$WINE" msiexec /i "$MSI_WIN" /qn || fail "msiexec /i: status $?"
program=$users/$user/AppData/Local/Programs/mirufea
for file in mirufea.exe README.txt LICENSE.txt; do [ -f "$program/$file" ] || fail "$file was not installed"; done
shortcut="$users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$NAME.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
reg_query "$uninstall_key" /v DisplayName /reg:32 | grep -q "DisplayName *REG_SZ *$NAME\$" ||
    fail "no uninstall entry named $NAME"
reg_query "$uninstall_key" /v DisplayVersion /reg:32 | grep -q "REG_SZ *${VERSION//./\\.}\$" || fail "no version in the uninstall entry"

# The shortcut starts the installed program: its set-up window opens.
"$WINE" start /unix "$shortcut" || fail "the shortcut did not start"
wait_for_window "$NAME" >/dev/null || fail "the shortcut did not open the set-up window"
xdotool key alt+F4
poll 20 bash -c "! xdotool search --name '$NAME' >/dev/null" || fail "the program did not close"
/usr/lib/wine/wineserver -w

"$WINE" msiexec /x "$MSI_WIN" /qn || fail "msiexec /x: status $?"
user_files | diff "$WORK/before" - >&2 || fail "left behind after removal (before <, after >)"
"$WINE" reg query 'HKCU\Software\mirufea' >/dev/null 2>&1 && fail "registry key left behind after removal"
"$WINE" reg query "$uninstall_key" /reg:32 >/dev/null 2>&1 && fail "uninstall entry left behind after removal"
echo PASS
