# Without a display the program says so in one line and exits non-zero.
set -uo pipefail
MIRUFEA=${MIRUFEA:?the program to test}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for display in "" ":98765"; do
    env -u QT_QPA_PLATFORM DISPLAY="$display" "$MIRUFEA" 2>"$err"
    status=$?
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || { echo "FAIL: DISPLAY='$display' status $status"; exit 1; }
    [ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: DISPLAY='$display' said:"; cat "$err"; exit 1; }
    grep -q "display" "$err" || { echo "FAIL: no word of the display:"; cat "$err"; exit 1; }
done
echo PASS
