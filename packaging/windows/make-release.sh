# Makes the Windows release files from a built program file, in OUT_DIR:
# NAME.zip (a folder holding the program, README.txt and LICENSE.txt) and
# NAME.msi (the installer, mirufea.wxs).
# Usage: make-release.sh PROGRAM.exe PICTURES_DIR OUT_DIR NAME
set -euo pipefail
EXE=${1:?program file}
PICTURES=${2:?folder with globe.ico}
OUT=${3:?output folder}
NAME=${4:?name of the release files}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

# Text files as Notepad reads them everywhere: Windows line ends, and the
# Japanese README marked as UTF-8.
crlf() { sed 's/\r*$/\r/' "$1"; }
folder=$stage/mirufea-1.00
mkdir "$folder"
cp "$EXE" "$folder/mirufea.exe"
{ printf '\357\273\277'; crlf "$here/README.txt"; } >"$folder/README.txt"
crlf "$root/LICENSE" >"$folder/LICENSE.txt"

# The same zip from the same commit: the files dated by the commit, in a
# fixed order, without the extra attributes zip would add.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1767225600)}
touch -d "@$epoch" "$folder" "$folder"/*
rm -f "$OUT/$NAME.zip"
(cd "$stage" && TZ=UTC zip -q -X "$OUT/$NAME.zip" mirufea-1.00/ mirufea-1.00/mirufea.exe mirufea-1.00/README.txt \
    mirufea-1.00/LICENSE.txt)

# wixl reads the files named in mirufea.wxs from the folder it runs in.
cp "$PICTURES/globe.ico" "$folder/"
msi=$OUT/$NAME.msi
(cd "$folder" && wixl -a x86 -o "$msi" "$here/mirufea.wxs")
# wixl drops text it cannot write in the database's code page, and has
# none for Japanese: the database becomes UTF-8, then takes the Japanese
# names of the product (the uninstall entry) and of the Start-menu
# shortcut (short name for old systems | long name).
printf '\r\n\r\n65001\t_ForceCodepage\r\n' >"$stage/_ForceCodepage.idt"
(cd "$stage" && msibuild "$msi" -i _ForceCodepage.idt \
    -q "UPDATE Property SET Value='ミルフェアドーガン' WHERE Property='ProductName'" \
    -q "UPDATE Shortcut SET Name='mirufea|ミルフェアドーガン', Description='スクリーンロック' WHERE Shortcut='StartMenuShortcut'")
echo "made $OUT/$NAME.zip and $OUT/$NAME.msi"
