#!/usr/bin/env bash
# tzmosaic render: the mosaic file and its size, the rendering summary, --seed and --placement,
# and the exit statuses of refusals, unreadable input, usage errors and failed writes.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
render=("$tool" render --source "$work/source.bmp" --library "$work/Six.tlc")

# A fresh start: tile 36, amount 30, oversize 6 give 19 x 14 tiles from 200 x 150.
expect_exit 0 "${render[@]}" -o "$work/out.jpg" --seed 5 --placement "$work/a.csv"
[ -s "$work/stderr" ] && fail "unexpected stderr: $(cat "$work/stderr")"
for line in "------- Rendering summary -----------------" "Tile size: 36 x 36" \
    "Tiles: 19H x 14V" "Bitmap size: 684H x 504V" "Bitmap size: 1 MB"; do
    grep -qxF -- "$line" "$work/stdout" || fail "missing summary line '$line'"
done
grep -qxE "Start rendering process: [0-2][0-9]:[0-5][0-9]:[0-5][0-9]" "$work/stdout" ||
    fail "no start time line"
for text in "Picture analyzing time" "Picture creation time" "Total creation time"; do
    grep -qxE "$text: [ 0-9]{2,}\.[0-9] s" "$work/stdout" || fail "no '$text' line"
done
expect_exit 0 "$tool" info --source "$work/out.jpg"
[ "$(value source)" = "684x504" ] || fail "mosaic of $(value source), expected 684x504"

# The placement: a header, then 19 x 14 cells column by column, tiles 1..6.
[ "$(head -1 "$work/a.csv")" = "column,row,tile" ] || fail "csv header"
[ "$(wc -l <"$work/a.csv")" -eq $((19 * 14 + 1)) ] || fail "csv must have 267 lines"
[ "$(sed -n '2p;3p;16p' "$work/a.csv" | cut -d, -f1,2 | tr '\n' ' ')" = "1,1 1,2 2,1 " ] ||
    fail "csv not in visiting order"
tail -n +2 "$work/a.csv" | awk -F, '$3 < 1 || $3 > 6 { bad = 1 } END { exit bad }' ||
    fail "tile numbers outside 1..6"

# The same seed gives the same mosaic; another seed another placement.
expect_exit 0 "${render[@]}" -o "$work/again.jpg" --seed 5 --placement "$work/b.csv"
cmp -s "$work/out.jpg" "$work/again.jpg" || fail "--seed 5 twice gave different mosaics"
cmp -s "$work/a.csv" "$work/b.csv" || fail "--seed 5 twice gave different placements"
expect_exit 0 "${render[@]}" -o "$work/other.jpg" --seed 6 --placement "$work/c.csv"
cmp -s "$work/a.csv" "$work/c.csv" && fail "--seed 6 gave the placement of --seed 5"

# Other settings and a PNG file.
expect_exit 0 "${render[@]}" -o "$work/out.png" --tile 24 --amount 10 --oversize 5 \
    --no-randomize --hq-resize --quality 99 --distance 2 --jpeg-quality 50
grep -qxF "Tiles: 8H x 6V" "$work/stdout" || fail "tile 24 at amount 10 must give 8 x 6"
expect_exit 0 "$tool" info --source "$work/out.png"
[ "$(value source)" = "192x144" ] || fail "PNG mosaic of $(value source)"

# Refused by a limit: above 100 megapixels, and a grid without rows.
make_bands_bmp "$work/big.bmp" 1000 750
expect_exit 3 "$tool" render --source "$work/big.bmp" --library "$work/Six.tlc" \
    -o "$work/refused.jpg" --tile 24 --amount 99 --oversize 15
grep -qxF "Warning: too large mosaic selected." "$work/stdout" || fail "no Logbook warning"
grep -qF "You have exceeded the allowed limit for the photomosaic size in pixels. (> 100 Mpix)" \
    "$work/stderr" || fail "no limit message: $(cat "$work/stderr")"
[ -e "$work/refused.jpg" ] && fail "a refused mosaic was written"
make_bmp "$work/thin.bmp" 1000 20 0 0 0
expect_exit 3 "$tool" render --source "$work/thin.bmp" --library "$work/Six.tlc" \
    -o "$work/thin.jpg" --amount 10 --oversize 5

# Unreadable or invalid input.
echo "not a picture" >"$work/text.jpg"
expect_exit 2 "$tool" render --source "$work/text.jpg" --library "$work/Six.tlc" -o "$work/x.jpg"
expect_exit 2 "$tool" render --source "$work/none.bmp" --library "$work/Six.tlc" -o "$work/x.jpg"
expect_exit 2 "${render[@]/Six.tlc/None.tlc}" -o "$work/x.jpg"
cp "$work/source.bmp" "$work/Fake.tlc"
expect_exit 2 "${render[@]/Six.tlc/Fake.tlc}" -o "$work/x.jpg"
[ -e "$work/x.jpg" ] && fail "a mosaic was written from bad input"

# Usage errors.
expect_exit 1 "$tool" render --source "$work/source.bmp" --library "$work/Six.tlc"
expect_exit 1 "${render[@]}" -o "$work/x.jpg" --tile 200
expect_exit 1 "${render[@]}" -o "$work/x.jpg" --frobnicate
expect_exit 1 "${render[@]}" -o "$work/x.jpg" --seed abc
expect_exit 1 "$tool" render --source "$work/source.bmp" --library "$work/Six.bmp" -o "$work/x.jpg"

# A failed write.
expect_exit 4 "${render[@]}" -o "$work/no/such/folder/out.jpg"
expect_exit 4 "${render[@]}" -o "$work/y.jpg" --placement "$work/no/such/folder/p.csv"
echo "render_basic: ok"
