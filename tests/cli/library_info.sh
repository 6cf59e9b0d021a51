#!/usr/bin/env bash
# tzmosaic library info: the key=value lines of a library (10 pictures give 9 tiles), and
# files that are no library.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/bmp_helpers.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$work/pics"
for i in $(seq 0 9); do make_bmp "$work/pics/p$i.bmp" 6 9 $((i * 20)) 50 90; done

expect_exit 0 "$tool" library build --folder "$work/pics" --name Ten --size 72 --out "$work"
expect_exit 0 "$tool" library info "$work/Ten.tlc"
expected="header=S size=0072 number=0009
shape=S
size=72
count=9
sheetside=3
width=216
height=216"
[ "$(cat "$work/stdout")" = "$expected" ] || fail "info printed: $(cat "$work/stdout")"

# A picture without a library header, a missing file, and no file at all.
expect_exit 2 "$tool" library info "$work/pics/p0.bmp"
[ -s "$work/stderr" ] || fail "no error message for a file that is no library"
expect_exit 2 "$tool" library info "$work/missing.tlc"
expect_exit 1 "$tool" library info

echo "library_info: ok"
