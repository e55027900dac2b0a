# Without a display the program says so in one line and exits non-zero:
# found by its own check before Qt starts, or (where Qt is told to try a
# list of platforms itself) by Qt failing to start, which must not abort.
set -uo pipefail
MIRUFEA=${MIRUFEA:?the program to test}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for case in "|" ":98765|" ":98765|xcb;nosuch"; do
    display=${case%%|*} platform=${case#*|}
    env -u QT_QPA_PLATFORM ${platform:+QT_QPA_PLATFORM="$platform"} DISPLAY="$display" "$MIRUFEA" 2>"$err"
    status=$?
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || { echo "FAIL: DISPLAY='$display' QT_QPA_PLATFORM='$platform' status $status"; exit 1; }
    [ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: DISPLAY='$display' QT_QPA_PLATFORM='$platform' said:"; cat "$err"; exit 1; }
    grep -q "display" "$err" || { echo "FAIL: no word of the display:"; cat "$err"; exit 1; }
done
echo PASS
