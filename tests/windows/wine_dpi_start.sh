# Resolution from the first frame under Wine. Started at 144 dpi (150 %):
# the set-up window's client area and the lock's cursor (the shuttle) are
# 1.5 times their pixels at 96 dpi from the start, and a press just beside
# the planet's picture, drawn 1.5 times as large, does nothing while one on
# it ends the lock (key mode takes clicks too). Started at 96 dpi, the
# lock window told of 144 dpi measures the screen again and still covers
# it exactly, its pictures inside it.
source "$(dirname "$0")/wine.sh"
CURSOR_IMAGE=${WINDOW_TEST_TOOLS:?}/cursor_image
start_x 1024x768

desktop='HKCU\Control Panel\Desktop'
at_dpi() { "$WINE" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || fail "cannot set $1 dpi"; }
back_to_96() { "$WINE" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true; wine_cleanup; }
trap back_to_96 EXIT

# --- Started at 144 dpi ---------------------------------------------------
at_dpi 144
/usr/lib/wine/wineserver -w
start_wine_program
# 1125, 2070 twips at 10 twips a pixel: the frame's top left at 113, 207
# less the frame, which Wine also draws 1.5 times as thick.
await_client_area "$WORK/setup.png" 702x329 ||
    fail "at 144 dpi from the start the client area is $CLIENT_AREA, expected 702x329"
lock_with_keys() { xdotool key --delay 150 space space Tab Tab space; }
setup=$(wait_for_window "ミルフェアドーガン")
lock_with_keys
await_lock_window "$setup"
xdotool mousemove 700 20
cursor_is() {
    size=$("$CURSOR_IMAGE" | head -1)
    [ "$size" = "$1" ]
}
poll 5 cursor_is "size 48 48" || fail "the lock's cursor at 144 dpi: $size, expected 48 x 48"
locked_at_144() {
    start_wine_program
    setup=$(wait_for_window "ミルフェアドーガン")
    lock_with_keys
    await_lock_window "$setup"
}
press_beside_then_on_planet "at 144 dpi" locked_at_144
/usr/lib/wine/wineserver -k
"$WINE" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || fail "cannot go back to 96 dpi"
/usr/lib/wine/wineserver -w

# --- Told of 144 dpi once the lock shows ----------------------------------
start_wine_program
setup=$(wait_for_window "ミルフェアドーガン")
lock_with_keys
await_lock_window "$setup"
"$WINE" "$WINDOW_TEST_TOOLS/send-dpi.exe" 144 || fail "send-dpi failed"
# The cursor is drawn anew at 144 dpi once the window took the message.
xdotool mousemove 600 30
poll 5 cursor_is "size 48 48" || fail "the lock's cursor after 144 dpi was sent: $size, expected 48 x 48"
geometry=$(xwininfo -id "$LOCK" | awk '/Absolute upper-left [XY]:|Width:|Height:/ { printf "%s ", $NF }')
[ "$geometry" = "0 0 1024 768 " ] || fail "at 144 dpi the lock window is at x y width height $geometry, expected 0 0 1024 768"
echo PASS
