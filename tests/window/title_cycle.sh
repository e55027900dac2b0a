# The title's cycle on the real program, at the screen's frame rate: the
# title turns red again after its long hidden stretch every two cycles,
# 10,700 ms apart to within a frame; hand-overs late by a frame each would
# add about 66 ms.
source "$(dirname "$0")/lib.sh"

start_x 640x480
start_program
setup=$(wait_for_window "ミルフェアドーガン") || fail "no set-up window"
# The title's area: left 120, top 240 twips, up to 48 points high and the
# window's width. Red shows after 2 s without it at 2,650 ms (the second
# blink), 7,700 ms, then every 10,700 ms later.
"$WINDOW_TEST_TOOLS/red_appearances" "$setup" "$(px 120)" "$(px 240)" "$(px 6800)" "$(px 1000)" 2000 3 25 \
    >"$WORK/red" || fail "red appeared $(wc -l <"$WORK/red") times: $(cat "$WORK/red")"
read -r first < <(sed -n 1p "$WORK/red")
read -r third < <(sed -n 3p "$WORK/red")
two_cycles=$(awk -v a="$first" -v b="$third" 'BEGIN { printf "%.1f", b - a }')
echo "two cycles: $two_cycles ms (red after the long pause at $(tr '\n' ' ' <"$WORK/red"))"
awk -v t="$two_cycles" 'BEGIN { exit !(t >= 10700 - 17 && t <= 10700 + 17) }' ||
    fail "two cycles took $two_cycles ms, not 10,700 within a frame"
echo PASS
