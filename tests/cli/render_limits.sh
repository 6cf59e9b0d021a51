#!/usr/bin/env bash
# tzmosaic render --max-uses N --use-all: the limits met in the placement, the refusal of limits
# that cannot be met (exit 3, naming the smallest maximum that works, nothing written), usage
# errors, and the likeness report after the rendering summary.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
render=("$tool" render --source "$work/source.bmp" --library "$work/Six.tlc")

# uses FILE.csv: "tile count" lines, tiles ascending.
uses() { tail -n +2 "$1" | cut -d, -f3 | sort -n | uniq -c | awk '{ print $2, $1 }'; }
most_uses() { uses "$1" | awk '$2 > m { m = $2 } END { print m }'; }

# 19 x 14 = 266 cells from 6 tiles: at least 45 uses of some tile.
expect_exit 3 "${render[@]}" -o "$work/refused.jpg" --max-uses 44
grep -qF "The smallest maximum use per tile that works is 45." "$work/stderr" ||
    fail "the refusal must name 45: $(cat "$work/stderr")"
[ -e "$work/refused.jpg" ] && fail "a refused mosaic was written"
grep -qF "Rendering summary" "$work/stdout" && fail "a refused mosaic was started"

# Without limits the bands take a few tiles more often than the limits below allow.
expect_exit 0 "${render[@]}" -o "$work/free.jpg" --placement "$work/free.csv" --seed 1
[ "$(most_uses "$work/free.csv")" -gt 50 ] || fail "the unlimited mosaic was expected to reuse tiles: $(uses "$work/free.csv")"
for limits in "--max-uses 45" "--max-uses 50" "--use-all" "--use-all --max-uses 100"; do
    read -r -a options <<<"$limits"
    expect_exit 0 "${render[@]}" -o "$work/limited.jpg" --placement "$work/limited.csv" "${options[@]}"
    max=$(sed -n 's/.*--max-uses \([0-9]*\).*/\1/p' <<<"$limits")
    [ "$(most_uses "$work/limited.csv")" -le "${max:-45}" ] || fail "$limits: $(uses "$work/limited.csv")"
    if [[ $limits == *use-all* ]]; then
        [ "$(uses "$work/limited.csv" | wc -l)" -eq 6 ] || fail "$limits left tiles out"
    fi
    # The report follows the summary and agrees with the placement.
    grep -qxF "Most uses of one tile: $(most_uses "$work/limited.csv")" "$work/stdout" ||
        fail "$limits: report and placement differ: $(cat "$work/stdout")"
    grep -qxF "Different tiles used: $(uses "$work/limited.csv" | wc -l) of 6" "$work/stdout" ||
        fail "$limits: no tiles-used line"
    total=$(grep -n "^Total creation time" "$work/stdout" | cut -d: -f1)
    psnr=$(grep -nE "^PSNR: [0-9]+\.[0-9][0-9] dB$" "$work/stdout" | cut -d: -f1)
    [ -n "$total" ] && [ -n "$psnr" ] && [ "$psnr" -gt "$total" ] ||
        fail "$limits: no PSNR line after the summary"
    grep -qxE "Mean colour difference \(CIE76\): [0-9]+\.[0-9]{2}" "$work/stdout" ||
        fail "$limits: no colour difference line"
done

# The Xtra large renderer, which draws over its enlarged source, reports the likeness too.
expect_exit 0 "${render[@]}" -o "$work/xtra.jpg" --xtra --placement "$work/xtra.csv"
grep -qxE "PSNR: [0-9]+\.[0-9][0-9] dB" "$work/stdout" || fail "no PSNR line after an Xtra large run"
grep -qxF "Most uses of one tile: $(most_uses "$work/xtra.csv")" "$work/stdout" ||
    fail "Xtra large: report and placement differ"

# The assignment does not depend on the random generator.
expect_exit 0 "${render[@]}" -o "$work/a.jpg" --placement "$work/a.csv" --max-uses 50 --seed 1
expect_exit 0 "${render[@]}" -o "$work/b.jpg" --placement "$work/b.csv" --max-uses 50 --seed 2
cmp -s "$work/a.csv" "$work/b.csv" || fail "the seed changed a limited placement"

# Usage errors.
expect_exit 1 "${render[@]}" -o "$work/x.jpg" --max-uses 0
expect_exit 1 "${render[@]}" -o "$work/x.jpg" --max-uses many
expect_exit 1 "${render[@]}" -o "$work/x.jpg" --use-all --xtra
[ -e "$work/x.jpg" ] && fail "a usage error wrote a mosaic"
"$tool" help render | grep -qF -- "--max-uses N" || fail "--max-uses is not in the help"
"$tool" help render | grep -qF -- "--use-all" || fail "--use-all is not in the help"
echo "render_limits: ok"
