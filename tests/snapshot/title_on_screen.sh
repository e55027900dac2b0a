#!/bin/bash
# The title on the real window, drawn off screen on the test clock: it
# grows right and down from its fixed corner on one line, one size per
# growth tick, and is drawn in the default colour until the first blink
# tick, red while it blinks, and black after each blink phase.
# usage: title_on_screen.sh <mirufea-snapshot>
set -euo pipefail
snap=${1:?the mirufea-snapshot program}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
fail() { echo "FAIL: $*" >&2; exit 1; }

# One line per growth tick of the first cycle: "<ms> ms: <pt> pt, <w> x <h> twips, shown".
"$snap" title-size $(seq 50 50 2050) >"$work/sizes"
awk '{ pt = $3; w = $5; h = $7
       if (pt != NR + 7) { print "tick " NR ": " pt " points"; bad = 1 }
       if (NR > 1 && (w <= lastw || h < lasth)) { print "tick " NR ": " w " x " h " after " lastw " x " lasth; bad = 1 }
       lastw = w; lasth = h }
     END { if (NR != 41) { print NR " ticks"; bad = 1 }
           # One line of nine characters, each at most an em (960 twips at 48 points) wide.
           if (w < 5000 || w > 9 * 960 || h > 2 * 960) { print "48 points: " w " x " h; bad = 1 }
           exit bad }' "$work/sizes" || fail "title sizes: $(cat "$work/sizes")"

# The band of the set-up window above the frames (1800 twips = 120 pixels)
# at a given time after the start.
title_band() { "$snap" setup "$1" "$work/$1.png"; convert "$work/$1.png" -crop 468x118+0+0 +repage "$work/band.png"; }
# Pure black and pure red pixels in the band, and its number of colours.
black_red() {
    convert "$work/band.png" -format %c histogram:info:- |
        awk '$3 == "#000000" { k += $1 } $3 == "#FF0000" { r += $1 } END { print k + 0, r + 0, NR }'
}
# The box of everything that is not background in the band.
ink_box() { convert "$work/band.png" -fuzz 10% -trim -format '%w %h %[fx:page.x] %[fx:page.y]\n' info:; }

for case in "1000 black" "2350 none" "2650 red" "5350 none" "5400 none" "7700 red" "10700 black" "11700 black"; do
    set -- $case
    title_band "$1"
    read -r black red colours < <(black_red) # the default label colour is black as well
    case $2 in
    none) [[ $colours == 1 ]] || fail "at $1 ms the title shows ($colours colours)" ;;
    red) [[ $red -gt 100 && $black == 0 ]] || fail "at $1 ms: $red red, $black black pixels" ;;
    black) [[ $black -gt 100 && $red == 0 ]] || fail "at $1 ms: $black black, $red red pixels" ;;
    esac
done

# The top-left corner stays at 120, 240 twips (8, 16 pixels) as the title
# grows; at 48 points it runs into the right edge of the client area.
for ms in 50 1000 2050; do
    title_band $ms
    read -r w h x y < <(ink_box)
    (( x >= 8 && x <= 16 && y >= 16 && y <= 32 )) || fail "at $ms ms the title's ink starts at $x, $y"
done
(( x + w >= 440 )) || fail "the 48-point title ends at pixel $((x + w)) of 468"
echo "title sizes and colours on screen as expected"
