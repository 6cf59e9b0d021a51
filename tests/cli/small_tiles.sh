#!/usr/bin/env bash
# Libraries of small tiles: render, match and info agree on the tile sizes such a library allows
# (24 up to 1.2 times its tile size, rounded down to a multiple of 4, and 24 for tiles under 24
# pixels), and without --tile they take the nearest allowed size instead of failing.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
# The header "S size=0060 ..." is UTF-16 in the EXIF comment: another tile size for the same sheet.
with_tile_size() {
    local digits=$1 utf16="" i
    for ((i = 0; i < 4; i++)); do utf16+="${digits:$i:1}\\x00"; done
    perl -pe "s/0\\x000\\x006\\x000\\x00/$utf16/" "$work/Six.tlc" >"$work/L$digits.tlc"
}

# Header tile size | tile size without --tile | largest --tile.
while IFS='|' read -r digits default largest; do
    with_tile_size "$digits"
    lib="$work/L$digits.tlc"
    "$tool" library info "$lib" | grep -qx "size=$((10#$digits))" || fail "$digits: not made"
    expect_exit 0 "$tool" render --source "$work/source.bmp" --library "$lib" -o "$work/m.jpg"
    grep -qxF "Tile size: $default x $default" "$work/stdout" || fail "$digits: not at $default"
    for command in render match info; do
        args=(--source "$work/source.bmp" --library "$lib")
        [ "$command" = render ] && args+=(-o "$work/m.jpg")
        for tile in 24 "$largest"; do
            expect_exit 0 "$tool" "$command" "${args[@]}" --tile "$tile"
        done
        expect_exit 1 "$tool" "$command" "${args[@]}" --tile $((largest + 2))
        grep -qE -- "--tile must be (24|a whole number from 24 to $largest)$" "$work/stderr" ||
            fail "$command, $digits: $(head -1 "$work/stderr")"
    done
done <<'TABLE'
0002|24|24
0016|24|24
0020|24|24
0024|28|28
0072|36|84
TABLE

# Without --library, info allows what render allows with the default library (72-pixel tiles).
expect_exit 0 "$tool" info --source "$work/source.bmp" --tile 84
expect_exit 1 "$tool" info --source "$work/source.bmp" --tile 88
expect_exit 2 "$tool" info --source "$work/source.bmp" --library "$work/none.tlc"
echo "small_tiles: ok"
