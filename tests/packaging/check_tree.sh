# Checks an installed tree (the folder that holds bin/ and share/): exactly
# the program and its desktop files, each valid, naming one another, and the
# icons the same pictures as the program's own icon. Source it after
# tests/window/lib.sh (for fail and WORK), then call check_tree PREFIX.

EXPECTED_FILES=(
  bin/mirufea
  share/applications/@ID@.desktop
  share/doc/mirufea/changelog.gz
  share/doc/mirufea/copyright
  share/icons/hicolor/16x16/apps/mirufea.png
  share/icons/hicolor/32x32/apps/mirufea.png
  share/icons/hicolor/48x48/apps/mirufea.png
  share/icons/hicolor/64x64/apps/mirufea.png
  share/icons/hicolor/128x128/apps/mirufea.png
  share/icons/hicolor/256x256/apps/mirufea.png
  share/man/man1/mirufea.1.gz
  share/metainfo/@ID@.metainfo.xml
  share/pixmaps/mirufea.ico
)

# desktop_key FILE KEY: the value of KEY in the [Desktop Entry] group.
desktop_key() {
    awk -F= -v key="$2" '/^\[/{group=$0} group=="[Desktop Entry]" && $1==key {sub(/^[^=]*=/, ""); print; exit}' "$1"
}

# xml_text FILE TAG: the text of the first <TAG> element without attributes
# in the language of the file (no xml:lang).
xml_text() {
    sed -n "s|^ *<$2>\(.*\)</$2>.*|\1|p" "$1" | head -1
}

# opaque_pixels PNG: how many pixels are fully opaque.
opaque_pixels() {
    convert "$1" -alpha extract -threshold 99% -format "%[fx:round(mean*w*h)]" info:
}

check_file_list() { # PREFIX ID
    local expected actual
    expected=$(printf '%s\n' "${EXPECTED_FILES[@]}" | sed "s/@ID@/$2/" | sort)
    actual=$(cd "$1" && find . -type f -o -type l | sed 's|^\./||' | sort)
    [ "$expected" = "$actual" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"
    [ -x "$1/bin/mirufea" ] || fail "bin/mirufea is not executable"
}

check_entries() { # PREFIX ID
    local desktop=$1/share/applications/$2.desktop metainfo=$1/share/metainfo/$2.metainfo.xml
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 ||
        fail "appstreamcli rejects $metainfo: $(cat "$WORK/appstream.log")"

    [ "$(desktop_key "$desktop" Name)" = "ミルフェアドーガン" ] || fail "desktop Name is not the title"
    [ "$(desktop_key "$desktop" Type)" = Application ] || fail "desktop Type is not Application"
    [ -n "$(desktop_key "$desktop" "Name[en]")" ] || fail "desktop entry has no English Name[en]"
    [ -n "$(desktop_key "$desktop" Comment)" ] || fail "desktop entry has no Comment"
    # It covers the screen but is no secure session lock, and says so.
    [[ "$(desktop_key "$desktop" GenericName)" =~ ^[A-Za-z\ -]+$ ]] || fail "desktop entry has no English GenericName"
    [[ ! "$(desktop_key "$desktop" GenericName)" =~ [Ll]ock ]] || fail "GenericName promises a lock"
    [ -n "$(desktop_key "$desktop" Categories)" ] || fail "desktop entry has no Categories"
    local exec icon
    exec=$(desktop_key "$desktop" Exec)
    [ -x "$1/bin/${exec%% *}" ] || fail "Exec=$exec is not an installed program"
    icon=$(desktop_key "$desktop" Icon)
    for size in 16 32 48 64 128 256; do
        [ -f "$1/share/icons/hicolor/${size}x$size/apps/$icon.png" ] ||
            fail "Icon=$icon has no ${size}x$size icon"
    done

    [ "$(xml_text "$metainfo" id)" = "$2" ] || fail "metainfo id is not $2"
    [ "$(xml_text "$metainfo" name)" = "ミルフェアドーガン" ] || fail "metainfo name is not the title"
    grep -q "<launchable type=\"desktop-id\">$2.desktop</launchable>" "$metainfo" ||
        fail "metainfo does not launch $2.desktop"
    grep -q "<binary>${exec%% *}</binary>" "$metainfo" || fail "metainfo does not provide $exec"
}

# Each PNG is one image of the installed icon file, pixel for pixel as
# ImageMagick reads the icon (its own decoder), with the globe's opaque count.
check_icons() { # PREFIX
    local ico=$1/share/pixmaps/mirufea.ico png size frame opaque
    local -A opaque_of=([16]=208 [32]=812)
    [ "$(identify -format '%m %wx%h,' "$ico")" = "ICO 32x32,ICO 16x16," ] ||
        fail "the icon file does not hold a 32x32 and a 16x16 image"
    for size in 16 32; do
        png=$1/share/icons/hicolor/${size}x$size/apps/mirufea.png
        frame=$([ "$size" = 32 ] && echo 0 || echo 1)
        [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x$size" ] || fail "$png is not a ${size}x$size PNG"
        compare -metric AE "$ico[$frame]" "$png" null: 2>"$WORK/compare.log" ||
            fail "$png differs from the icon's ${size}x$size image in $(cat "$WORK/compare.log") pixels"
        opaque=$(opaque_pixels "$png")
        [ "$opaque" = "${opaque_of[$size]}" ] ||
            fail "$png has $opaque opaque pixels, the globe has ${opaque_of[$size]}"
    done
    # The larger sizes repeat each pixel of an icon image a whole number of times.
    local -A source_of=([48]=16 [64]=32 [128]=32 [256]=32)
    for size in 48 64 128 256; do
        png=$1/share/icons/hicolor/${size}x$size/apps/mirufea.png
        frame=$([ "${source_of[$size]}" = 32 ] && echo 0 || echo 1)
        [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x$size" ] || fail "$png is not a ${size}x$size PNG"
        convert "$ico[$frame]" -filter point -resize "${size}x$size" "$WORK/enlarged.png"
        compare -metric AE "$WORK/enlarged.png" "$png" null: 2>"$WORK/compare.log" ||
            fail "$png is not the ${source_of[$size]}x${source_of[$size]} image, each pixel repeated: $(cat "$WORK/compare.log") pixels differ"
    done
}

check_tree() { # PREFIX
    local desktops id
    desktops=("$1"/share/applications/*.desktop)
    [ ${#desktops[@]} = 1 ] && [ -f "${desktops[0]}" ] || fail "not exactly one desktop entry in $1"
    id=$(basename "${desktops[0]}" .desktop)
    check_file_list "$1" "$id"
    check_entries "$1" "$id"
    check_icons "$1"
}
