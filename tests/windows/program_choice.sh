# Which program file the Wine tests run here. The shipped program is
# 32-bit: its set (ctest --preset windows) runs wherever the machine runs
# 32-bit x86 code with Debian's 32-bit Wine. Elsewhere that set skips and
# the 64-bit twin's set (ctest --preset windows64) runs in its place; where
# the 32-bit one runs, the twin's set skips, so each test runs once.
# Source it with MIRUFEA set; it ends the test with status 77 (skipped)
# and the reason when the test is not this machine's to run.

# runs_32bit: true when a tiny 32-bit program runs and the 32-bit Wine is
# installed; WHY_NOT says what is missing otherwise.
runs_32bit() {
    local dir
    dir=$(mktemp -d)
    printf '.globl _start\n_start: mov $1, %%eax\nmov $0, %%ebx\nint $0x80\n' >"$dir/exit.s"
    if ! as --32 -o "$dir/exit.o" "$dir/exit.s" 2>"$dir/err" || ! ld -m elf_i386 -o "$dir/exit" "$dir/exit.o" 2>>"$dir/err"; then
        WHY_NOT="cannot make a 32-bit x86 program here: $(head -1 "$dir/err")"
    elif ! "$dir/exit" 2>"$dir/err"; then
        WHY_NOT="this machine runs no 32-bit x86 code (a tiny 32-bit program: $(head -1 "$dir/err"))"
    elif ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
        WHY_NOT="the 32-bit Wine (wine32:i386) is not installed: bash scripts/install-deps.sh test"
    else
        WHY_NOT=
    fi
    rm -rf "$dir"
    [ -z "$WHY_NOT" ]
}

# bash program_choice.sh --runs-32bit: status 0 where the shipped program
# runs here; otherwise 1, and why not.
if [ "${1:-}" = --runs-32bit ]; then
    runs_32bit || { echo "$WHY_NOT"; exit 1; }
    exit 0
fi

case $(od -An -tx1 -j "$(($(od -An -tu4 -j 60 -N 4 "${MIRUFEA:?program file}") + 4))" -N 2 "$MIRUFEA" | tr -d ' ') in
4c01)
    runs_32bit || { echo "SKIPPED: $WHY_NOT; the 64-bit twin's set (ctest --preset windows64) runs in its place"; exit 77; }
    ;;
6486)
    if runs_32bit; then
        echo "SKIPPED: the shipped 32-bit program runs here (ctest --preset windows); the twin stands in only where it cannot"
        exit 77
    fi
    ;;
*) echo "FAIL: $MIRUFEA is no x86 Windows program" >&2; exit 1 ;;
esac
