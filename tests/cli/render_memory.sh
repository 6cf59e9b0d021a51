#!/usr/bin/env bash
# tzmosaic render with too little memory for the mosaic: the Logbook line and the warning of a
# too large mosaic, exit status 3 and no file, never a crash.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 1000 750
# 412 x 309 tiles of 24 pixels: a 73-megapixel mosaic (220 MB a picture), within the size limit.
# The address space is limited to 400 MB: the enlarged source and the mosaic do not fit.
(
    ulimit -v 400000
    exec "$tool" render --source "$work/source.bmp" --library "$work/Six.tlc" \
        -o "$work/out.jpg" --tile 24 --amount 99 --oversize 5
) >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" -eq 3 ] || fail "exit status $status, expected 3; stderr: $(cat "$work/stderr")"
grep -qxF "Error: too large mosaic selected" "$work/stdout" || fail "no Logbook line"
grep -qF "Error: the mosaic you are trying to make is too large." "$work/stderr" ||
    fail "no warning: $(cat "$work/stderr")"
grep -qF "Please reduce the size (amount or tile size) and try again." "$work/stderr" ||
    fail "no advice: $(cat "$work/stderr")"
grep -q "Total creation time" "$work/stdout" && fail "a summary for a failed mosaic"
[ -e "$work/out.jpg" ] && fail "a file was written"
echo "render_memory: ok"
