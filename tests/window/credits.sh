# The three credit labels show their captions whole inside their boxes in
# the installed stand-in faces, at 96 and at 144 dpi: each border is drawn
# unbroken, and the glyphs keep a pixel clear of it, so none is cut off at
# the border ("By" keeps its descender, "Vek..." its last dot).
source "$(dirname "$0")/lib.sh"
start_x 1024x768

# check_label NAME LEFT TOP WIDTH HEIGHT (twips, in the client area)
check_label() {
    local name=$1 x y verdict
    read -r x y < <(window_origin "$SETUP")
    # A pixel around the box: its border is the outermost non-green ring.
    convert "$WORK/credits.png" -crop "$(($(px "$4") + 2))x$(($(px "$5") + 2))+$((x + $(px "$2") - 1))+$((y + $(px "$3") - 1))" \
        +repage -depth 8 txt:- >"$WORK/label.txt"
    verdict=$(awk -F'[ ,:()]+' '
        NR > 1 { c = $3 "," $4 "," $5; px[$1 "," $2] = c
                 if (c != "192,255,192") { if (n++ == 0) { x0 = x1 = $1; y0 = y1 = $2 }
                     if ($1 < x0) x0 = $1; if ($1 > x1) x1 = $1; if ($2 < y0) y0 = $2; if ($2 > y1) y1 = $2 } }
        END {
            dark = px[x0 "," y0]; light = px[x1 "," y1]; text = 0
            for (k in px) { split(k, p, ","); c = px[k]
                if (p[1] < x0 || p[1] > x1 || p[2] < y0 || p[2] > y1) continue
                border = p[1] == x0 || p[1] == x1 || p[2] == y0 || p[2] == y1
                if (border && c != dark && c != light) { print "glyph on the border at " k " (" c ")"; exit }
                inner = p[1] == x0 + 1 || p[1] == x1 - 1 || p[2] == y0 + 1 || p[2] == y1 - 1
                if (inner && !border && c != "192,255,192") { print "glyph cut at the border, at " k " (" c ")"; exit }
                if (!border && c != "192,255,192") text++ }
            if (text < 10) { print "no text inside"; exit }
            print "ok " (x1 - x0 + 1) "x" (y1 - y0 + 1) " box, " text " text pixels" }' "$WORK/label.txt")
    echo "$DPI dpi $name: $verdict"
    [[ $verdict == ok* ]] || { cp "$WORK/credits.png" "/tmp/credits-$DPI.png" 2>/dev/null; fail "$DPI dpi, $name: $verdict"; }
}

for DPI in 96 144; do
    if [ "$DPI" = 144 ]; then export QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0 SCALE=1.5; fi
    start_program
    SETUP=$(wait_for_window "ミルフェアドーガン")
    sleep 0.5
    screenshot "$WORK/credits.png"
    check_label Programing 4080 2160 1335 375
    check_label By 5400 2640 375 255
    check_label Vek... 5880 3000 495 255
    kill "$APP_PID"
    await_exit 5
done
echo PASS
