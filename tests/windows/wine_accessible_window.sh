# The set-up window's own object as a screen reader gets it through
# Active Accessibility (OBJID_WINDOW, the system's): a window named with
# the caption. Wine's standard window object answers no role, name or
# state: there the test skips (the client area below it, which the
# program answers itself, is wine_accessibility.sh's).
source "$(dirname "$0")/wine.sh"
start_x 1024x768
start_wine_program
"$WINE" "$WINDOW_TEST_TOOLS/walk-accessible.exe" >"$WORK/walk" 2>"$WORK/walk.err" ||
    fail "walk-accessible: $(cat "$WORK/walk.err")"
window=$(head -1 "$WORK/walk" | tr -d '\r')
echo "the window object: $window"
[ "$window" != "role-? '' state-?" ] || skip "Wine's standard window object answers no role, name or state"
[[ $window == "window 'ミルフェアドーガン'"* ]] || fail "the window object is $window"
echo PASS
