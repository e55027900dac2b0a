# On a display where nothing can be drawn in true colour (8-bit
# pseudo-colour), the program says so in one line and ends with status 1
# before any window is made.
source "$(dirname "$0")/lib.sh"
start_x 800x600 8
set +e
timeout 20 "$MIRUFEA" 2>"$WORK/err"
status=$?
set -e
[ "$status" = 1 ] || fail "status $status"
[ "$(wc -l <"$WORK/err")" = 1 ] && grep -q "8-bit colour from a colour map" "$WORK/err" || fail "it said: $(cat "$WORK/err")"
[ -z "$(xdotool search --name . 2>/dev/null)" ] || fail "a window was made"
echo PASS
