#!/usr/bin/env bash
# tzmosaic poster: render's tiles and pixels for a grid render can make, whatever the blend and
# with tile usage limits; refusals before anything is made (exit 3), usage problems (exit 1), the
# summary on stdout, a progress bar on a terminal, and a run ended by a signal leaves nothing
# behind.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 300 200
inputs=(--source "$work/source.bmp" --library "$work/Six.tlc")

# The same PNG as render for the same grid and seed, at blend 0, 50 and 100, and with copies kept
# apart instead of chosen at random.
for options in "--blend-strength 0 --seed 5" "--blend-strength 50 --seed 5" \
    "--blend-strength 100 --seed 9" "--blend-strength 0 --no-randomize --distance 3 --seed 2"; do
    # shellcheck disable=SC2086
    expect_exit 0 "$tool" render "${inputs[@]}" --tile 24 --amount 20 $options -o "$work/r.png"
    grep -E "^(Tiles|Bitmap size: [0-9]+H)" "$work/stdout" >"$work/render-grid"
    # shellcheck disable=SC2086
    expect_exit 0 "$tool" poster "${inputs[@]}" --tile 24 --amount 20 $options -o "$work/p.png"
    cmp -s "$work/r.png" "$work/p.png" || fail "poster $options differs from render's PNG"
    grep -E "^(Tiles|Bitmap size: [0-9]+H)" "$work/stdout" | cmp -s - "$work/render-grid" ||
        fail "not render's grid: $(cat "$work/stdout")"
done
grep -qF "Rendering summary" "$work/stdout" || fail "no summary on stdout"
grep -qF "File saved as: p.png" "$work/stdout" || fail "no saved file line"

# Tile usage limits as render has them: the same PNG as render's with the same limits, and limits
# that cannot be met refused before anything is made, naming the smallest maximum that works.
read -r columns rows < <(sed -nE 's/^Tiles: ([0-9]+)H x ([0-9]+)V.*/\1 \2/p' "$work/stdout")
smallest=$(((columns * rows + 5) / 6))
for limits in "--max-uses $smallest" "--use-all" "--use-all --max-uses $((smallest + 3))"; do
    read -r -a options <<<"$limits"
    expect_exit 0 "$tool" render "${inputs[@]}" --tile 24 --amount 20 --blend-strength 0 \
        "${options[@]}" -o "$work/r.png"
    expect_exit 0 "$tool" poster "${inputs[@]}" --tile 24 --amount 20 "${options[@]}" -o "$work/p.png"
    cmp -s "$work/r.png" "$work/p.png" || fail "poster $limits differs from render's PNG"
done
expect_exit 3 "$tool" poster "${inputs[@]}" --tile 24 --amount 20 --max-uses $((smallest - 1)) \
    -o "$work/refused.png"
grep -qF "tzmosaic poster: The tile usage limit cannot be met" "$work/stderr" ||
    fail "no refusal: $(cat "$work/stderr")"
grep -qF "The smallest maximum use per tile that works is $smallest." "$work/stderr" ||
    fail "the refusal must name $smallest: $(cat "$work/stderr")"
grep -qF "Rendering summary" "$work/stdout" && fail "a refused poster was started"
# A grid above the cells the limits are worked out for: refused before anything is made.
expect_exit 3 "$tool" poster "${inputs[@]}" --tile 8 --columns 1500 --use-all -o "$work/many.jpg"
grep -qF "cells; with tile usage limits at most" "$work/stderr" || fail "cells: $(cat "$work/stderr")"
ls "$work"/refused* "$work"/many* >/dev/null 2>&1 && fail "a refused poster left a file"
expect_exit 1 "$tool" poster "${inputs[@]}" --max-uses 0 -o "$work/p.png"

# --columns: the rows follow the source's aspect ratio (300 x 200: 45 columns give 30 rows), any
# tile size from 8 to the library's; a JPEG.
expect_exit 0 "$tool" poster "${inputs[@]}" --tile 8 --columns 45 -o "$work/c.jpg"
grep -qE "^Bitmap size: 360H x 240V" "$work/stdout" || fail "columns: $(cat "$work/stdout")"
expect_exit 0 "$tool" poster "${inputs[@]}" --tile 60 --columns 3 -o "$work/c.JPEG"
grep -qE "^Tiles: 3H x 2V" "$work/stdout" || fail "tile 60: $(cat "$work/stdout")"

# A tiled pyramidal BigTIFF ("II", 43).
expect_exit 0 "$tool" poster "${inputs[@]}" --tile 16 --columns 40 -o "$work/p.tif"
[ "$(head -c 4 "$work/p.tif" | od -An -tx1 | tr -d ' ')" = "49492b00" ] || fail "not a BigTIFF"

# Refusals before anything is made, exit 3, nothing written.
expect_exit 3 "$tool" poster "${inputs[@]}" --tile 60 --columns 1000000 -o "$work/huge.png"
grep -qF "4,000,000,000" "$work/stderr" || fail "4 gigapixels: $(cat "$work/stderr")"
expect_exit 3 "$tool" poster "${inputs[@]}" --tile 32 --columns 2047 -o "$work/wide.jpg"
grep -qF "2,046 columns or rows" "$work/stderr" || fail "JPEG side: $(cat "$work/stderr")"
expect_exit 0 "$tool" poster "${inputs[@]}" --tile 8 --columns 10 -o "$work/fits.jpg"
ls "$work"/huge* "$work"/wide* >/dev/null 2>&1 && fail "a refused poster left a file"

# Usage problems, exit 1.
expect_exit 1 "$tool" poster "${inputs[@]}" -o "$work/p.gif"
expect_exit 1 "$tool" poster "${inputs[@]}" --columns 10 --amount 20 -o "$work/p.png"
expect_exit 1 "$tool" poster "${inputs[@]}" --tile 7 -o "$work/p.png"
expect_exit 1 "$tool" poster "${inputs[@]}" --tile 61 -o "$work/p.png"
expect_exit 1 "$tool" poster "${inputs[@]}" -o "$work/source.bmp"

# A progress bar on a terminal, the summary still on stdout.
if command -v script >/dev/null; then
    printf -v command '%q ' "$tool" poster "${inputs[@]}" --seed 5 --columns 60 -o "$work/t.jpg"
    script -qec "$command >$(printf %q "$work/stdout")" /dev/null >"$work/terminal" </dev/null ||
        fail "poster on a terminal failed: $(cat "$work/terminal")"
    grep -aqE '\[#* *\] [0-9]+%' "$work/terminal" || fail "no progress bar: $(cat -v "$work/terminal")"
    grep -qF "Rendering summary" "$work/stdout" || fail "no summary on stdout (terminal)"
fi

# Ended by SIGTERM while it writes: nothing left behind, an older file kept.
echo "the old poster" >"$work/old.png"
"$tool" poster "${inputs[@]}" --tile 8 --columns 1500 -o "$work/old.png" >/dev/null 2>&1 &
pid=$!
for ((i = 0; i < 3000; i++)); do
    compgen -G "$work/old.png.tmp-*" >/dev/null && break
    sleep 0.01
done
compgen -G "$work/old.png.tmp-*" >/dev/null || { kill -KILL $pid; fail "no temporary seen"; }
kill -TERM $pid
wait $pid
[ $? -eq 143 ] || fail "SIGTERM: not ended by the signal"
compgen -G "$work/old.png.tmp-*" >/dev/null && fail "SIGTERM left $(ls "$work"/*.tmp-*)"
[ "$(cat "$work/old.png")" = "the old poster" ] || fail "SIGTERM: the old file changed"
# Ended by SIGINT while a Deep Zoom poster is made: no tiles' folder, page or descriptor left.
env --default-signal=INT "$tool" poster "${inputs[@]}" --tile 8 --columns 1500 -o "$work/big.dzi" \
    >/dev/null 2>&1 &
pid=$!
for ((i = 0; i < 3000; i++)); do
    [ -n "$(find "$work" -path "$work/big_files.tmp-*/14/*.jpg" -print -quit)" ] && break
    sleep 0.01
done
kill -INT $pid
wait $pid
[ $? -eq 130 ] || fail "SIGINT: not ended by the signal"
ls -d "$work"/big* >/dev/null 2>&1 && fail "SIGINT left $(ls -d "$work"/big*)"

# A Deep Zoom poster: its descriptor, page and tiles.
expect_exit 0 "$tool" poster "${inputs[@]}" --tile 16 --columns 40 -o "$work/z.dzi"
[ -s "$work/z.dzi" ] && [ -s "$work/z.html" ] && [ -s "$work/z_files/0/0_0.jpg" ] ||
    fail "Deep Zoom: $(ls "$work")"
echo "poster: ok"
