#!/usr/bin/env bash
# tzmosaic render --project: a project file gives the same mosaic as its settings given as
# options; options on the command line override the project; missing files are refused.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
make_bands_bmp "$work/wide.bmp" 300 150

# write_project FILE SOURCE LIBRARY: a project of tile 24, amount 10, oversize 5, quality 90,
# distance 3, blend 0, no randomizing; the enhancement boxes as a fresh start has them.
write_project() {
    cat >"$1" <<INI
[Files]
Source=$2
Library=$3
[Settings]
Size=24
Amount=10
Quality=90
Distance=3
Blend=0
Override=0
MaxSize=1000
[Preferences]
AntiAlias=0
Blend=1
Blur=1
Colorize=1
Sharpen=1
Randomize=0
[XtraLarge]
On=0
Active=0
XtraBar=5
Enhancement=3
INI
}
write_project "$work/beach.set" "$work/source.bmp" "$work/Six.tlc"
same=(--tile 24 --amount 10 --oversize 5 --quality 90 --distance 3 --blend-strength 0
    --no-randomize --seed 7)
files=(--source "$work/source.bmp" --library "$work/Six.tlc")

# The project's settings, and the same settings given as options, give the same file.
expect_exit 0 "$tool" render --project "$work/beach.set" -o "$work/project.bmp" --seed 7
grep -qxF "Project loaded: beach.set" "$work/stdout" || fail "no 'Project loaded' line"
grep -qxF "Tiles: 8H x 6V" "$work/stdout" || fail "project's grid not used: $(cat "$work/stdout")"
[ -s "$work/stderr" ] && fail "unexpected stderr: $(cat "$work/stderr")"
expect_exit 0 "$tool" render "${files[@]}" "${same[@]}" -o "$work/options.bmp"
cmp -s "$work/project.bmp" "$work/options.bmp" || fail "project and options differ"

# Options after the project override it: amount, blend strength and the source picture.
expect_exit 0 "$tool" render --project "$work/beach.set" -o "$work/amount.bmp" --seed 7 \
    --amount 30 --blend-strength 40
grep -qxF "Tiles: 24H x 18V" "$work/stdout" || fail "--amount did not override the project"
expect_exit 0 "$tool" render "${files[@]}" "${same[@]}" --amount 30 --blend-strength 40 \
    -o "$work/amount-options.bmp"
cmp -s "$work/amount.bmp" "$work/amount-options.bmp" || fail "overridden project differs"
expect_exit 0 "$tool" render --project "$work/beach.set" --source "$work/wide.bmp" \
    -o "$work/wide-out.bmp" --seed 7
grep -qxF "Tiles: 12H x 6V" "$work/stdout" || fail "--source did not override the project"

# A project whose source is missing, or no project file at all: unreadable input, nothing
# written. Without a project --source and --library are needed.
write_project "$work/lost.set" "$work/gone.bmp" "$work/Six.tlc"
expect_exit 2 "$tool" render --project "$work/lost.set" -o "$work/lost.bmp"
expect_exit 2 "$tool" render --project "$work/none.set" -o "$work/lost.bmp"
[ -e "$work/lost.bmp" ] && fail "a mosaic was written from a broken project"
expect_exit 1 "$tool" render --library "$work/Six.tlc" -o "$work/lost.bmp"
echo "render_project: ok"
