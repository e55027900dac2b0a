# The title's cycle on the real program, at the screen's frame rate: the
# title turns red again after its long hidden stretch every two cycles,
# 10,700 ms apart to within a frame; hand-overs late by a frame each would
# add about 66 ms to every measure.
source "$(dirname "$0")/lib.sh"

start_x 640x480
start_program
setup=$(wait_for_window "ミルフェアドーガン") || fail "no set-up window"
# The title's area: left 120, top 240 twips, up to 48 points high and the
# window's width. Red shows after 2 s without it at 2,650 ms (the second
# blink), 7,700 ms, then each 10,700 ms after one of those. A tick that
# comes later than a frame comes once for all its timer missed, and a
# hand-over made in it counts from when it came (a loaded machine makes a
# cycle that long later): so of three measures none may be short and one
# must be within a frame.
"$WINDOW_TEST_TOOLS/red_appearances" "$setup" "$(px 120)" "$(px 240)" "$(px 6800)" "$(px 1000)" 2000 5 40 \
    >"$WORK/red" || fail "red appeared $(wc -l <"$WORK/red") times: $(cat "$WORK/red")"
measures=$(awk '{ t[NR] = $1 } END { for (i = 1; i + 2 <= NR; ++i) printf "%.1f ", t[i + 2] - t[i] }' "$WORK/red")
echo "two cycles: $measures ms (red after the long pause at $(tr '\n' ' ' <"$WORK/red"))"
awk -v m="$measures" 'BEGIN { n = split(m, t, " "); ok = 0
    for (i = 1; i <= n; ++i) { if (t[i] < 10700 - 17) exit 1; if (t[i] <= 10700 + 17) ok = 1 }
    exit !ok }' || fail "two cycles took $measures ms, not 10,700 within a frame"
echo PASS
