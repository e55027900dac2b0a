#!/usr/bin/env bash
# Contact sheet of the program's pictures, made from the files the build
# writes into <build-dir>/pictures: every image of every picture at eight
# times its size, each on black (the lock window) and on the set-up window's
# green (192, 255, 192), so that transparent pixels show as either.
#
#   scripts/contact-sheet.sh <build-dir> <out.png>
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <build-dir> <out.png>" >&2
  exit 2
fi
pictures=$1/pictures
out=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

montage_args=()
tiles=0
for file in globe.ico airliner.ico planet.bmp black-square.ico shuttle.ico; do
  path=$pictures/$file
  if [ ! -f "$path" ]; then
    echo "$0: $path is missing; build first" >&2
    exit 1
  fi
  images=$(identify "$path" | wc -l)
  for ((i = 0; i < images; i++)); do
    size=$(identify -format '%wx%h' "$path[$i]")
    for background in black green; do
      colour=$([ "$background" = green ] && echo 'rgb(192,255,192)' || echo black)
      tile=$tmp/$(printf '%02d' "$tiles").png
      tiles=$((tiles + 1))
      # -scale enlarges by whole pixels: every pixel becomes an 8 x 8 block.
      # Every tile is 256 x 256 so that the labels line up.
      convert "$path[$i]" -background "$colour" -alpha remove -alpha off -scale 800% \
        -background 'rgb(96,96,96)' -gravity center -extent 256x256 "$tile"
      montage_args+=(-label "${file%.*} $size on $background" "$tile")
    done
  done
done

# Labels need a font ImageMagick knows; its built-in default may be missing.
font=$(convert -list font | awk '/Font:/ && !found { print $2; found = 1 }')
mkdir -p "$(dirname "$out")"
montage "${montage_args[@]}" -tile 4x -geometry +8+8 -background 'rgb(96,96,96)' \
  ${font:+-font "$font"} -fill white -pointsize 14 -depth 8 "$out"
echo "$out"
