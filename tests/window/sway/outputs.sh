# sway with two outputs: once "OK" is pressed, both outputs are black
# within a second (the lock full screen on one, a surface of its own on the
# other) and stay so; then Q ends the program with status 0. Repeated,
# since the bare output came and went from run to run. Needs the sway
# harness (lib_sway.sh: sway headless as nobody, a virtual pointer, wtype,
# grim).
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../lib_sway.sh"

PROGRAM=$MIRUFEA
for run in 1 2 3; do
    rm -rf "$WORK/xdg" "$WORK/home" "$WORK/pointer" "$WORK/mirufea"
    MIRUFEA=$PROGRAM
    start_sway
    start_as_user env QT_QPA_PLATFORM=wayland "$MIRUFEA"
    APP_PID=$STARTED
    poll 20 sway_setup_origin || fail "run $run: no set-up window"
    sway_click_at 700 2220
    poll 10 options_on_sway || fail "run $run: Select did not show the options"
    sway_click_at 2200 2340
    sway_click_at 700 2700
    poll 1 outputs_covered || fail "run $run: an output is bare a second after OK"
    for _ in 1 2 3; do
        sleep 0.5
        outputs_covered || fail "run $run: an output went bare"
    done
    key q
    await_exit 10
    [ "$EXIT_STATUS" = 0 ] || fail "run $run: Q gave status $EXIT_STATUS"
    stop_sway
done
echo PASS
