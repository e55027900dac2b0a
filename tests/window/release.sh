# The release paths on the real program: the letter in key mode (whatever
# the modifiers), nothing in click-only mode, the planet in every mode.
source "$(dirname "$0")/lib.sh"
start_x 640x480

for keys in q shift+q ctrl+q alt+q ctrl+alt+shift+q "Caps_Lock q"; do
    start_program
    lock_with 0
    xdotool key $keys
    expect_exit 5 "key mode, $keys"
done
xdotool key Caps_Lock

# Key mode: other keys do nothing.
start_program
lock_with 0
xdotool key a Escape Return space w
keeps_running "key mode: a key other than the letter"
xdotool key q
expect_exit 5 "key mode, q after other keys"

# Click-only mode and no choice: the letter does nothing, nor does a press
# just beside the planet; the planet ends it.
for option in 1 none; do
    start_program
    lock_with $option
    xdotool key q shift+q
    keeps_running "mode $option: the letter"
    press_beside_planet "mode $option"
    press_on_planet "mode $option"
done

# Key mode: the planet ends it too.
start_program
lock_with 0
press_on_planet "key mode"
echo PASS
