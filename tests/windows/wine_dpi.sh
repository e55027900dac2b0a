# The set-up window under Wine, told that it now shows on a monitor at
# 144 dpi (150 %), as Windows tells a window moved to such a monitor: its
# client area and controls are laid out again at 1.5 times the pixels, its
# corner where it was (the message from another process suggests no place).
# That resolution is the set-up window's alone: the lock window then opens
# at its own monitor's, 96 dpi, covering the screen with a 32-pixel cursor.
source "$(dirname "$0")/wine.sh"
start_x 1024x768

# dark FILE LEFT TOP WIDTH HEIGHT: dark pixels in that rectangle (pixels on the screen).
dark() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 50% -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}

# select_drawn FILE LEFT TOP WIDTH HEIGHT: shoots the screen into FILE;
# whether the caption's rectangle shows the button's light face with the
# caption's ink on it. Wine paints the native button apart from the
# client area, a moment after it: until then the rectangle is all dark.
select_drawn() {
    screenshot "$1" || return 1
    local ink
    ink=$(dark "$@")
    [ "$ink" -gt 20 ] && [ $((ink * 2)) -lt $(($4 * $5)) ]
}

start_wine_program
await_client_area "$WORK/before.png" "468x219+$SETUP_X+$SETUP_Y" || fail "at 96 dpi the client area is $CLIENT_AREA"
poll 10 select_drawn "$WORK/before.png" $((SETUP_X + 16 + 8)) $((SETUP_Y + 136 + 5)) 49 15 ||
    fail "at 96 dpi the Select button was not drawn"

x=$SETUP_X y=$SETUP_Y
"$WINE" "$WINDOW_TEST_TOOLS/send-dpi.exe" 144 || fail "send-dpi failed"
# 7020 x 3285 twips at 10 twips a pixel, rounded.
await_client_area "$WORK/after.png" "702x329+$x+$y" ||
    fail "at 144 dpi the client area is $CLIENT_AREA, expected 702x329+$x+$y"
poll 10 select_drawn "$WORK/after.png" $((x + 24 + 12)) $((y + 204 + 8)) 74 22 ||
    fail "at 144 dpi the Select button was not drawn"
# "Select" at 120 + 120, 1800 + 240 twips in the frame: 24, 204 pixels in.
[ "$(pixel "$WORK/after.png" $((x + 30)) $((y + 210)))" != "$GREEN" ] || fail "no Select button at its new place"
# The caption "Select" in the button's middle: drawn 1.5 times as tall
# and wide, so with about 2.25 times the ink.
small=$(dark "$WORK/before.png" $((SETUP_X + 16 + 8)) $((SETUP_Y + 136 + 5)) 49 15)
large=$(dark "$WORK/after.png" $((x + 24 + 12)) $((y + 204 + 8)) 74 22)
echo "Select: $small dark pixels at 96 dpi, $large at 144 dpi"
[ "$small" -gt 20 ] || fail "no caption on Select at 96 dpi"
[ $((large * 10)) -ge $((small * 18)) ] || fail "the caption's font was not scaled ($small, then $large dark pixels)"

# Select, the key-mode option and OK from the keyboard, whatever the layout.
setup=$(wait_for_window "ミルフェアドーガン")
xdotool key --delay 150 space space Tab Tab space
await_lock_window "$setup"
poll 10 lock_covers "$WORK/lock.png" || fail "the lock window does not cover the screen"
xdotool mousemove 700 20
cursor_is() {
    size=$("$WINDOW_TEST_TOOLS/cursor_image" | head -1)
    [ "$size" = "$1" ]
}
poll 5 cursor_is "size 32 32" || fail "the lock's cursor after the set-up window was told of 144 dpi: $size, expected 32 x 32"
echo PASS
