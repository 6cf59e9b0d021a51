#!/usr/bin/env bash
# tzmosaic library build: options, limits, the files it writes and its exit statuses.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"
mkdir -p "$work/five" "$work/two" "$work/nested/sub"

for i in 0 1 2 3 4; do make_bmp "$work/five/p$i.BMP" 8 6 $((i * 40)) 100 200; done
for i in 0 1; do make_bmp "$work/two/p$i.bmp" 4 4 10 20 30; done
for i in 0 1 2; do make_bmp "$work/nested/a$i.bmp" 4 4 10 20 30; done
for i in 0 1 2; do make_bmp "$work/nested/sub/b$i.bmp" 4 4 30 20 10; done
echo "not a picture" >"$work/nested/readme.txt"

# Five pictures give four tiles; the Logbook line goes to stdout. --out names a folder that
# exists: like the folder of any output file, it is not made.
expect_exit 4 "$tool" library build --folder "$work/five" --name Five --size 60 --out "$work/libs"
grep -qxF "tzmosaic library: $work/libs: no such folder" "$work/stderr" ||
    fail "no word of the missing folder: $(cat "$work/stderr")"
[ -e "$work/libs" ] && fail "--out was made"
mkdir "$work/libs"
expect_exit 0 "$tool" library build --folder "$work/five" --name Five --size 60 --out "$work/libs"
grep -qx "Library generated: Five" "$work/stdout" || fail "no 'Library generated' line"
[ -f "$work/libs/Five.tlc" ] || fail "Five.tlc not written"
expect_exit 0 "$tool" library info "$work/libs/Five.tlc"
grep -qx "count=4" "$work/stdout" || fail "five pictures must give 4 tiles: $(cat "$work/stdout")"
grep -qx "width=120" "$work/stdout" || fail "sheet of 2 x 60 expected"

# Without --out the library goes to the libraries folder below the XDG data home.
expect_exit 0 "$tool" library build --folder "$work/five" --name Home --fast --white-rims \
    --quality 40
[ -f "$XDG_DATA_HOME/QVR/Tessarin Zudi/Libraries/Home.tlc" ] || fail "default folder not used"

# Subfolders only with --recursive.
expect_exit 0 "$tool" library build --folder "$work/nested" --name Flat --out "$work/libs"
expect_exit 0 "$tool" library info "$work/libs/Flat.tlc"
grep -qx "count=3" "$work/stdout" || fail "flat search must find 3"
expect_exit 0 "$tool" library build --folder "$work/nested" --name Deep --recursive --size 96 \
    --out "$work/libs"
expect_exit 0 "$tool" library info "$work/libs/Deep.tlc"
grep -qx "count=6" "$work/stdout" || fail "recursive search must find 6"
grep -qx "size=96" "$work/stdout" || fail "tile size 96 expected"

# Usage errors exit 1.
expect_exit 1 "$tool" library build --folder "$work/five"
expect_exit 1 "$tool" library build --folder "$work/five" --name X --size 61
expect_exit 1 "$tool" library build --folder "$work/five" --name X --size 264
expect_exit 1 "$tool" library build --folder "$work/five" --name X --quality 101
expect_exit 1 "$tool" library build --folder "$work/five" --name X --bogus
expect_exit 1 "$tool" library frobnicate

# Bad input exits 2 and writes nothing.
expect_exit 2 "$tool" library build --folder "$work/two" --name Two --out "$work/libs"
[ ! -e "$work/libs/Two.tlc" ] || fail "two pictures must not make a library"
expect_exit 2 "$tool" library build --folder "$work/none" --name None --out "$work/libs"
expect_exit 2 "$tool" library build --folder "$work/five" --name "../escape" --out "$work/libs"
[ ! -e "$work/escape.tlc" ] || fail "a name with a path must be refused"

# A library that cannot be written exits 4.
touch "$work/blocker"
expect_exit 4 "$tool" library build --folder "$work/five" --name Five --out "$work/blocker/x"
grep -q "Library generated" "$work/stdout" && fail "a failed write must not be reported as done"

echo "library_build: ok"
