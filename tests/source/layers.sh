# The toolkit's folders are its layers: each file includes only what its
# folder may use. The model calls its peers only through the contract, and
# each window keeps the record of the frames it presented; what is read
# from the model (drawing, presentation, what a screen reader is told)
# never reaches into what reads it, the contract names the model's types
# for the peers, and a peer never includes the other peer, the test
# doubles, or (within the Qt peer) one display system the other's code.
# The program's own code reaches no test double and no peer.
# Usage: layers.sh SOURCE_ROOT
set -euo pipefail
root=${1:?the source tree}
cd "$root/src"

# folder -> the folders its files may include, itself included
declare -A may=(
  [toolkit/model]="toolkit/model toolkit/presentation toolkit/contract"
  [toolkit/drawing]="toolkit/model toolkit/drawing"
  [toolkit/presentation]="toolkit/model toolkit/presentation"
  [toolkit/accessible]="toolkit/model toolkit/drawing toolkit/accessible"
  [toolkit/contract]="toolkit/model toolkit/drawing toolkit/presentation toolkit/accessible toolkit/contract"
  [toolkit/testing]="toolkit/model toolkit/presentation toolkit/testing"
  [toolkit/peers/qt]="toolkit/model toolkit/drawing toolkit/presentation toolkit/accessible toolkit/contract toolkit/peers/qt toolkit/peers/qt/x11 toolkit/peers/qt/wayland"
  [toolkit/peers/qt/x11]="toolkit/model toolkit/drawing toolkit/presentation toolkit/contract toolkit/peers/qt toolkit/peers/qt/x11"
  [toolkit/peers/qt/wayland]="toolkit/model toolkit/drawing toolkit/presentation toolkit/contract toolkit/peers/qt toolkit/peers/qt/wayland"
  [toolkit/peers/win32]="toolkit/model toolkit/drawing toolkit/presentation toolkit/accessible toolkit/contract toolkit/peers/win32"
)
# The program's code, outside the toolkit; the Windows answer's file is
# the one that speaks Win32 itself.
program="toolkit/model toolkit/drawing toolkit/contract"
declare -A platformFile=([app/answer_win32.cpp]="toolkit/peers/win32")

wrong=0
checked=0
while IFS= read -r file; do
  folder=$(dirname "$file")
  if [[ $folder == toolkit* ]]; then
    allowed=${may[$folder]:-}
    [ -n "$allowed" ] || { echo "$file: in no layer of the toolkit"; wrong=1; continue; }
  else
    allowed="$program ${platformFile[$file]:-}"
  fi
  while IFS= read -r included; do
    checked=$((checked + 1))
    target=$(dirname "$included")
    [[ " $allowed " == *" $target "* ]] || { echo "$file includes $included"; wrong=1; }
  done < <(sed -n 's/^#include "\(toolkit\/[^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

[ "$checked" -gt 0 ] || { echo "no include of the toolkit found under $root/src"; exit 1; }
[ "$wrong" = 0 ] || { echo "FAIL: includes across the layers above"; exit 1; }
echo "PASS: $checked includes, each within its layer"
