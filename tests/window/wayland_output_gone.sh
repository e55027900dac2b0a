# An output taken away while the lock runs breaks nothing, and one come
# back is covered: on GNOME's shell with three outputs, the third a
# virtual monitor that a screen cast made (mutter takes it away when the
# cast stops; sway 1.7's headless outputs refuse to go), the program in
# click-only mode runs on after the third went, the two left are covered,
# it has a window for each and none for the output gone, and the pictures
# drift on over both. Once a third output is back, all three are covered
# and the program has a window for each. Then a press just beside the
# planet as the first output shows it does nothing, and one on it ends
# the program with status 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_desktops_wayland.sh"

CASE="an output gone"
runnable gnome || skip "gnome: $NOT_RUNNABLE"
start_desktop gnome

# output_added: a third output, once the desktop spans it.
output_added() {
    pointer "add ${SWAY_OUTPUT_WIDTH}x$SWAY_OUTPUT_HEIGHT"
    SWAY_OUTPUTS=3
    poll 10 sway_outputs_ready || fail "the desktop does not span a third output"
}

# windows_are N WHEN: the program has a window for each of N outputs.
windows_are() {
    poll 5 has_windows "$1" || fail "$2: the program has $(program_windows) windows on $1 outputs"
}
has_windows() { [ "$(program_windows)" = "$1" ]; }

output_added
start_as_user env WAYLAND_DEBUG=1 "$MIRUFEA" 2>"$WORK/stderr"
APP_PID=$STARTED
lock_on_desktop 1
poll 10 outputs_covered || fail "an output is bare after the lock was shown on three ($OUTPUTS_BLACK)"
windows_are 3 "the lock shown"

pointer remove
SWAY_OUTPUTS=2
poll 10 sway_outputs_ready || fail "the desktop still spans the third output"
keeps_running "the third output going"
poll 10 outputs_covered || fail "an output is bare after the third went ($OUTPUTS_BLACK)"
windows_are 2 "after the third output went"
for output in 0 1; do
    poll 10 pictures_on_output "$output" || fail "no picture was seen on output $output in 10 s after the third went"
done

output_added
poll 10 outputs_covered || fail "an output is bare after a third came back ($OUTPUTS_BLACK)"
windows_are 3 "after a third output came back"

# 48 pixels below the planet's middle: it drifts up, so no frame ever
# showed it there.
press_planet_frozen 48 || fail "no shot of $SHOTS showed the planet whole"
keeps_running "a press beside the planet as shown ($PRESSED)"
press_planet_frozen 0 || fail "no shot of $SHOTS showed the planet whole"
await_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "a press on the planet as shown gave status $EXIT_STATUS ($PRESSED)"
echo PASS
