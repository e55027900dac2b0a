# The set-up window of the Windows program under Wine: at its place with
# its controls, "Select" (which has the keyboard focus) showing the
# options and "OK", and closing the
# window through its frame ending the program, also after an option chose
# the lock window (which then exists, unshown).
source "$(dirname "$0")/wine.sh"
start_x 800x600

# drawn: whether the set-up window shows its client area, its Select
# button and its title (in setup.png).
drawn() {
    screenshot "$WORK/setup.png"
    [ "$(colour_at "$WORK/setup.png" 0 0)" = "$GREEN" ] && [ "$(colour_at "$WORK/setup.png" 285 2105)" != "$GREEN" ] &&
        [ "$(colours_in "$WORK/setup.png" 120 240 6900 1000 0,0,0)" -gt 20 ]
}

# chosen: whether the key-mode option's round indicator shows its dot: its
# centre, 6 x 12 pixels into the option, is no longer white.
chosen() {
    screenshot "$WORK/shot.png"
    local white
    white=$(convert "$WORK/shot.png" -crop "4x4+$((SETUP_X + 1560 / 15 + 4))+$((SETUP_Y + 2160 / 15 + 10))" +repage \
        -colorspace gray -format "%[fx:mean > 0.9 ? 1 : 0]" info:)
    [ "$white" = 0 ]
}

start_wine_program
poll 10 drawn || true
# The client area begins at 1125, 2070 twips and is 7020 x 3285 twips.
[ "$(colour_at "$WORK/setup.png" 0 0)" = "$GREEN" ] || fail "no client area at its place"
[ "$(colour_at "$WORK/setup.png" -15 -15)" != "$GREEN" ] || fail "the client area begins above or left of its place"
[ "$(colour_at "$WORK/setup.png" 7005 3270)" = "$GREEN" ] || fail "the client area is smaller than its size"
[ "$(colour_at "$WORK/setup.png" 7020 3285)" != "$GREEN" ] || fail "the client area is larger than its size"
# "Select" (a button, not the window's green) in the frame at 120, 1800;
# the options' frame and "OK" hidden.
[ "$(colour_at "$WORK/setup.png" 285 2105)" != "$GREEN" ] || fail "no Select button"
[ "$(colour_at "$WORK/setup.png" 285 2600)" = "$GREEN" ] || fail "OK shows before Select"
[ "$(colours_in "$WORK/setup.png" 1440 1800 1935 1455 255,192,255)" = 0 ] || fail "the options show before Select"
# The credit labels in magenta and the title in the default text colour.
[ "$(colours_in "$WORK/setup.png" 4080 2160 2400 1125 255,0,255)" -gt 20 ] || fail "no credit labels"
[ "$(colours_in "$WORK/setup.png" 120 240 6900 1000 0,0,0)" -gt 20 ] || fail "no title"

# The keyboard focus starts on "Select": Space presses it.
xdotool key space
await_change "$WORK/select.png" 285 2600 "$GREEN" || fail "Space did not press Select, which should have the focus"
# OK may be drawn a moment before the rest: wait for the options too.
options_shown() {
    screenshot "$WORK/select.png"
    [ "$(colours_in "$WORK/select.png" 1440 1800 1935 1455 255,192,255)" -gt 1000 ]
}
poll 10 options_shown || fail "the options did not appear"
[ "$(colour_at "$WORK/select.png" 285 2105)" = "$GREEN" ] || fail "Select still shows"

# Closing the set-up window (Alt+F4: the frame's close command) ends the program.
xdotool key alt+F4
expect_exit 10 "closing the set-up window"

start_wine_program
click_setup 700 2220
await_change "$WORK/select.png" 285 2600 "$GREEN" || fail "OK did not appear after Select"
chosen && fail "the key-mode option is chosen before the click"
click_setup 2000 2340 # key mode: creates the lock window, unshown
poll 10 chosen || fail "the click on the key-mode option did not choose it"
xdotool key alt+F4
expect_exit 10 "closing the set-up window after an option"
echo PASS
