#!/usr/bin/env bash
# tzmosaic info: the loaded size, the grid and the figures of the mosaic, the size check.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_bmp "$work/a.bmp" 1000 750 10 20 30
expect_exit 0 "$tool" info --source "$work/a.bmp"
expected="source=1000x750 grid=99x74 mosaic=3564x2664 mpix=9.5 estimate_mb=31 size_check=ok"
[ "$(tr '\n' ' ' <"$work/stdout")" = "$expected " ] || fail "got: $(cat "$work/stdout")"

# Switching Xtra large mode puts the oversize at 5.
expect_exit 0 "$tool" info --source "$work/a.bmp" --xtra
[ "$(value grid)" = "83x62" ] || fail "--xtra grid $(value grid)"

# 661 megapixels are refused; 99.5 megapixels are accepted.
expect_exit 0 "$tool" info --source "$work/a.bmp" --tile 24 --amount 99 --oversize 15
[ "$(value size_check)" = "refused" ] || fail "661 megapixels must be refused"
[ "$(value mpix)" = "661.2" ] || fail "mpix $(value mpix)"
expect_exit 0 "$tool" info --source "$work/a.bmp" --tile 24 --amount 64 --oversize 9
[ "$(value mosaic)" = "11520x8640" ] || fail "mosaic $(value mosaic)"
[ "$(value size_check)" = "ok" ] || fail "99.5 megapixels must be accepted"

# A small picture is enlarged (the Logbook line goes to stdout too).
make_bmp "$work/small.bmp" 60 40 0 0 255
expect_exit 0 "$tool" info --source "$work/small.bmp"
[ "$(value source)" = "500x333" ] || fail "60 x 40 must load as 500 x 333"
grep -qxF "Warning: the source image has been enlarged to meet the minimum requirements" \
    "$work/stdout" || fail "no enlargement warning"

# A large one is reduced to the maximum size, or kept with a larger one.
make_bmp "$work/wide.bmp" 1500 600 0 255 0
expect_exit 0 "$tool" info --source "$work/wide.bmp"
[ "$(value source)" = "1000x400" ] || fail "1500 x 600 must load as 1000 x 400"
expect_exit 0 "$tool" info --source "$work/wide.bmp" --max-size 2000
[ "$(value source)" = "1500x600" ] || fail "--max-size 2000 must keep 1500 x 600"

expect_exit 2 "$tool" info --source "$work/missing.bmp"
expect_exit 1 "$tool" info
expect_exit 1 "$tool" info --source "$work/a.bmp" --amount 5
expect_exit 1 "$tool" info --source "$work/a.bmp" --max-size 500
echo "render_info: ok"
