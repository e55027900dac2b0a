# Makes the Wine prefix that the tests of the Windows program share in one
# run, in a fresh temporary folder, with a Japanese locale beside it;
# writes the folder's name to the file $1. $2 is the program file the
# tests run (skipped where they skip). With "remove" as $2, removes what
# it made instead.
set -euo pipefail
RECORD=${1:?file that records the folder}
if [ "${2:-}" = remove ]; then
    [ -s "$RECORD" ] || exit 0
    run=$(cat "$RECORD")
    WINEPREFIX=$run/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$run" "$RECORD"
    exit 0
fi

MIRUFEA=${2:?program file} source "$(dirname "$0")/program_choice.sh"
MIRUFEA=none source "$(dirname "$0")/../window/lib.sh"
run=$(mktemp -d "${TMPDIR:-/tmp}/mirufea-wine.XXXXXX")
echo "$run" >"$RECORD"
mkdir -p "$run/locale"
localedef -i ja_JP -f UTF-8 "$run/locale/ja_JP.UTF-8" || [ -f "$run/locale/ja_JP.UTF-8/LC_CTYPE" ] ||
    fail "cannot build the Japanese locale"
start_x
export WINEPREFIX=$run/prefix WINELOADER=/usr/lib/wine/wine64 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all
export LOCPATH=$run/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
# Without a window manager Wine draws the frames itself.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
/usr/lib/wine/wineserver -w
[ -f "$WINEPREFIX/user.reg" ] || fail "Wine made no prefix"
grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" || fail "the X11 driver setting did not stick"
echo "Wine prefix ready in $run"
