#!/usr/bin/env bash
# tzmosaic render --enhance and --blend-strength: the enhanced file differs from the mosaic, the
# blend alone at strength 0 leaves the mosaic as it is, the strength weights the written picture
# without enhancement, and contradicting or out-of-range options are usage errors.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
render=("$tool" render --source "$work/source.bmp" --library "$work/Six.tlc" --seed 5)
same() { cmp -s "$work/$1.bmp" "$work/$2.bmp"; }

# The plain mosaic: no enhancement, nothing of the source showing through.
expect_exit 0 "${render[@]}" -o "$work/plain.bmp" --blend-strength 0
grep -qxF "File saved as: plain.bmp" "$work/stdout" || fail "no 'File saved as' line"
# The default strength 50 lets the source show through; 100 more so.
expect_exit 0 "${render[@]}" -o "$work/half.bmp"
expect_exit 0 "${render[@]}" -o "$work/fifty.bmp" --blend-strength 50
expect_exit 0 "${render[@]}" -o "$work/full.bmp" --blend-strength 100
same half plain && fail "the default blend strength left the plain mosaic"
same half fifty || fail "the default blend strength is not 50"
same full half && fail "blend strength 100 wrote the picture of 50"

# Enhanced with every default box; the blend alone at strength 0 changes nothing.
blend_only=(--enhance --no-anti-alias --blend --no-blur --no-colorize --no-sharpen)
expect_exit 0 "${render[@]}" -o "$work/enhanced.bmp" --enhance
same enhanced plain && fail "--enhance left the mosaic unchanged"
same enhanced half && fail "--enhance wrote the unenhanced picture"
expect_exit 0 "${render[@]}" -o "$work/blend0.bmp" "${blend_only[@]}" --blend-strength 0
same blend0 plain || fail "the blend alone at strength 0 changed the mosaic"
expect_exit 0 "${render[@]}" -o "$work/blend100.bmp" "${blend_only[@]}" --blend-strength 100
same blend100 plain && fail "the blend alone at strength 100 left the mosaic unchanged"
expect_exit 0 "${render[@]}" -o "$work/sharp.bmp" --enhance --no-blend --no-colorize --sharpen
same sharp plain && fail "--sharpen alone left the mosaic unchanged"
expect_exit 0 "${render[@]}" -o "$work/smooth.bmp" --enhance --no-blend --no-colorize \
    --no-sharpen --anti-alias
same smooth plain && fail "--anti-alias alone left the mosaic unchanged"
[ -z "$(ls -A "$TMPDIR")" ] || fail "work files left behind: $(ls "$TMPDIR")"

# Usage errors write nothing.
expect_exit 1 "${render[@]}" -o "$work/x.bmp" --enhance --blend --no-blend
expect_exit 1 "${render[@]}" -o "$work/x.bmp" --blend-strength 101
expect_exit 1 "${render[@]}" -o "$work/x.bmp" --blend-strength -1
expect_exit 1 "${render[@]}" -o "$work/x.bmp" --no-blend=1
[ -e "$work/x.bmp" ] && fail "a usage error wrote a mosaic"
echo "render_enhance: ok"
