#!/bin/bash
# Regenerates the README's pictures in docs/images/ from the real windows,
# drawn off screen at exact moments by mirufea-snapshot.
# usage: scripts/make-pictures.sh <build-dir>
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 <build-dir>}" && pwd)
snap=$build/tools/snapshot/mirufea-snapshot
if [[ ! -x $snap ]]; then
    echo "$0: no $snap; build it first: cmake --build $build --target mirufea-snapshot" >&2
    exit 1
fi
command -v convert >/dev/null || { echo "$0: ImageMagick's convert is needed" >&2; exit 1; }

out=$root/docs/images
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tool then draws off screen on its fixed 640 x 480 screen.
unset QT_QPA_PLATFORM

# The title as the window opens (14.25 points), at the first growth tick
# (8 points) and at the last one (48 points).
"$snap" setup 0 "$out/title-14pt.png"
"$snap" setup 50 "$out/title-8pt.png"
"$snap" setup 2050 "$out/title-48pt.png"

# The set-up window a second after the start, before and after "Select".
"$snap" setup 1000 "$out/setup.png"
"$snap" setup-select 1000 "$out/setup-select.png"

# The lock window on a 640 x 480 screen, three seconds after "OK", when
# both pictures are well in sight.
"$snap" lock 3000 "$out/lock.png"

# One whole title pattern (two cycles, 10.7 s), a frame every 100 ms; the
# frames from 50 ms on make a seamless loop.
"$snap" setup-frames 50 10650 100 "$work/title"
convert -delay 10 -loop 0 "$work"/title/frame-*.png -layers Optimize "$out/title.gif"

# Two seconds of the drift at half size, a frame every 20 ms.
"$snap" lock-frames 2000 4000 20 "$work/drift"
convert -delay 2 -loop 0 "$work"/drift/frame-*.png -resize 50% -layers Optimize "$out/drift.gif"

if [[ -f $root/scripts/contact-sheet.sh ]]; then
    bash "$root/scripts/contact-sheet.sh" "$build" "$out/pictures.png"
fi

# The Windows program's set-up window under Wine, where its 64-bit twin is built.
if [[ -f $root/build-windows64/mirufea.exe ]]; then
    bash "$root/tests/windows/picture.sh" "$root/build-windows64/mirufea.exe" "$out/windows.png"
fi

ls -l "$out"
