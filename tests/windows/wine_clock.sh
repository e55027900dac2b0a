# The real Windows clock under Wine against wall time: the drift's 5 ms and
# 25 ms timers get every tick, 200 and 40 a second to 0.5 %, without a
# high-resolution timer (bench/windows/clock-rate, beside the program).
#
# A loaded machine may stop the program for longer than the clock's margin,
# and the ticks then due come as one late tick, as they must. Such a stop is rare,
# so a run that comes out short is measured again, up to three runs in
# all; a clock that loses ticks by itself comes out short in every run.
source "$(dirname "$0")/wine.sh"
start_x 640x480

rate_exe=$(dirname "$MIRUFEA")/bench/windows/clock-rate.exe
[ -f "$rate_exe" ] || fail "no $rate_exe"

# rates_kept: one run of 10 seconds; whether both timers kept their rates.
# SHORT tells what came out short.
rates_kept() {
    local name ideal got
    "$WINE" "$rate_exe" 10 >"$WORK/rates" 2>"$WORK/stderr" || fail "clock-rate failed: $(cat "$WORK/stderr")"
    # "fast timer, 5 ms: 200.0 ticks/s (ideal 200.0); ..."
    while read -r name ideal; do
        got=$(awk -v n="$name" '$1 == n { sub(/.*: /, ""); print $1 }' "$WORK/rates")
        [ -n "$got" ] || fail "no rate for the $name timer: $(cat "$WORK/rates")"
        if ! awk -v g="$got" -v i="$ideal" 'BEGIN { exit !(g >= i * 0.995 && g <= i * 1.005) }'; then
            SHORT+=("the $name timer ticked $got times a second, not $ideal")
            return 1
        fi
    done <<'CASES'
fast 200
slow 40
CASES
}

SHORT=()
rates_kept || rates_kept || rates_kept || fail "in each of three runs: $(printf '%s; ' "${SHORT[@]}")"
echo PASS
