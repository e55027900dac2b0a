# The README's picture of the Windows program: the 64-bit twin's set-up
# window under Wine, after "Select", with the frame Wine draws, cropped
# from the screen. Makes a Wine prefix of its own and removes it.
# Usage: picture.sh PROGRAM.exe OUT.png
set -euo pipefail
export MIRUFEA=${1:?the 64-bit program file}
OUT=$(realpath -m "${2:?picture to write}")
here=$(cd "$(dirname "$0")" && pwd)
record=$(mktemp)
bash "$here/wine_prefix.sh" "$record" >/dev/null
trap 'bash "$here/wine_prefix.sh" "$record" remove; rm -f "$record"' EXIT
(
    export WINE_RUN=$(cat "$record")
    source "$here/wine.sh"
    start_x 800x600
    start_wine_program
    click_setup 700 2220 # Select
    await_change "$WORK/select.png" 285 2600 "$GREEN" || fail "OK did not appear"
    sleep 1
    screenshot "$WORK/screen.png"
    # The frame lies within 40 pixels of the client area.
    convert "$WORK/screen.png" -crop "$((7020 / 15 + 16))x$((3285 / 15 + 40))+$((SETUP_X - 8))+$((SETUP_Y - 32))" \
        +repage -trim +repage "$OUT"
    xdotool key alt+F4
    await_exit 10
)
echo "wrote $OUT"
