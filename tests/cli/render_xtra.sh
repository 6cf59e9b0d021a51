#!/usr/bin/env bash
# tzmosaic render --xtra [--level N] and --self: the Xtra large renderer's mosaic and summary,
# the oversize default of 5, the level's range, and the self-mosaic tool's cut and its refusal.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
render=("$tool" render --source "$work/source.bmp" --library "$work/Six.tlc" --seed 3)

# Oversize 5 with --xtra (the factor 3.0, not 3.6): 16 x 12 tiles of 36 from 200 x 150.
expect_exit 0 "${render[@]}" --xtra -o "$work/xtra.png"
grep -qxF "Tiles: 16H x 12V" "$work/stdout" || fail "Xtra large grid: $(grep Tiles: "$work/stdout")"
grep -qxE "Total creation time [ 0-9]{2,}\.[0-9] s" "$work/stdout" ||
    fail "no 'Total creation time' line without a colon"
grep -q "Total creation time:" "$work/stdout" && fail "the Xtra large total time has a colon"
expect_exit 0 "$tool" info --source "$work/xtra.png"
[ "$(value source)" = "576x432" ] || fail "Xtra large mosaic of $(value source), expected 576x432"

# Every level renders; the blended mosaic differs from the plain one.
for level in 0 1 2 3 4; do
    expect_exit 0 "${render[@]}" --xtra --level "$level" -o "$work/level$level.png"
done
cmp -s "$work/level0.png" "$work/level3.png" && fail "level 3 did not blend the source in"
expect_exit 1 "${render[@]}" --xtra --level 5 -o "$work/bad.png"
expect_exit 1 "${render[@]}" --level 2 -o "$work/bad.png"
[ -e "$work/bad.png" ] && fail "a usage error wrote a file"

# The self-mosaic tool needs no library; 200 x 150 at tile 24, amount 10: 8 x 6 = 48 tiles.
expect_exit 0 "$tool" render --source "$work/source.bmp" --self --tile 24 --amount 10 \
    --oversize 5 -o "$work/self.png"
grep -qxF "The Tessarin tool activated" "$work/stdout" || fail "no self-mosaic Logbook line"
expect_exit 0 "$tool" info --source "$work/self.png"
[ "$(value source)" = "192x144" ] || fail "self-mosaic of $(value source), expected 192x144"

# 1000 x 1000 at tile 24, amount 30, oversize 5: 124 x 124 = 15376 cells, above 7500.
make_bmp "$work/big.bmp" 1000 1000 40 80 120
expect_exit 3 "$tool" render --source "$work/big.bmp" --self --tile 24 --oversize 5 \
    -o "$work/refused.png"
grep -qF "Too many sub-pictures (>7500)." "$work/stderr" || fail "no refusal message"
[ -e "$work/refused.png" ] && fail "a refused self-mosaic wrote a file"
exit 0
