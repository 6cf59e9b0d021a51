#!/usr/bin/env bash
# tzmosaic match: both methods on small libraries of plain colours, the plots file, and the
# exit statuses of usage errors, unreadable input and a failed write.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

# build_library NAME BGR...: a library of flat tiles, one a colour given as "blue green red".
build_library() {
    local name=$1 i=0 colour
    shift
    mkdir -p "$work/tiles-$name"
    for colour in "$@"; do
        make_bmp "$work/tiles-$name/t$i.bmp" 64 64 $colour
        i=$((i + 1))
    done
    "$tool" library build --folder "$work/tiles-$name" --name "$name" --size 60 --out "$work" \
        >/dev/null 2>&1 || fail "library build of $name failed"
}
build_library Plain "0 200 0" "220 0 0" "0 230 230" "128 128 128"
build_library Green "0 200 0" "0 200 0" "0 200 0"
make_bmp "$work/green.bmp" 120 92 0 200 0
make_bmp "$work/purple.bmp" 120 92 200 0 200

# match SOURCE LIBRARY [OPTIONS]: checks the method line and the format, sets $got to the match.
match() {
    local source=$1 library=$2 method want=ycbcr
    shift 2
    expect_exit 0 "$tool" match --source "$work/$source.bmp" --library "$work/$library.tlc" "$@"
    case " $* " in *" --rgb "*) want=hue ;; esac
    method=$(sed -n 's/^method=//p' "$work/stdout")
    [ "$method" = "$want" ] || fail "expected method=$want, got '$method'"
    grep -qxE 'match=-?[0-9]+\.[0-9]{2}' "$work/stdout" ||
        fail "no match line: $(cat "$work/stdout")"
    got=$(sed -n 's/^match=//p' "$work/stdout")
}
# above A B: A > B as decimal numbers.
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# A library of the source's one colour covers it wholly, by either method.
match green Green
[ "$got" = "100.00" ] || fail "YCbCr match of green on green tiles is $got"
match green Green --rgb
[ "$got" = "100.00" ] || fail "hue match of green on green tiles is $got"

# Hue: purple is far from every tile: its 4 x 3 cells give 49 histogram cells of count 12, each
# uncovered, so the match is -49 / 588 = -8.33 %.
match green Plain --rgb
above "$got" 0 || fail "hue match of green is $got"
match purple Plain --rgb --tile 24 --amount 10 --oversize 5
[ "$got" = "-8.33" ] || fail "hue match of purple is $got, expected -8.33"

# YCbCr: the plot frames count as covered on both sides, so only the order is certain.
match green Plain
green=$got
match purple Plain
above "$green" "$got" || fail "YCbCr: green $green not above purple $got"

# Plots side by side: PNG of 2 x 358 by 238 (YCbCr), 2 x 360 by 179 (hue).
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}
match green Plain --plot "$work/yuv.png"
[ "$(head -c 8 "$work/yuv.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "no PNG"
[ "$(png_size "$work/yuv.png")" = 716x238 ] || fail "YCbCr plots are $(png_size "$work/yuv.png")"
match green Plain --rgb --plot "$work/hue.png"
[ "$(png_size "$work/hue.png")" = 720x179 ] || fail "hue plots are $(png_size "$work/hue.png")"
cmp -s "$work/yuv.png" "$work/hue.png" && fail "both methods drew the same plots"

# Usage 1, unreadable input 2, failed write 4.
lib="$work/Plain.tlc"
expect_exit 1 "$tool" match --library "$lib"
expect_exit 1 "$tool" match --source "$work/green.bmp" --library "$lib" --tile 20
expect_exit 1 "$tool" match --source "$work/green.bmp" --library "$lib" --amount 100
expect_exit 1 "$tool" match --source "$work/green.bmp" --library "$lib" --bogus
expect_exit 1 "$tool" match --source "$work/green.bmp" --library "$work/green.bmp"
expect_exit 2 "$tool" match --source "$work/missing.bmp" --library "$lib"
expect_exit 2 "$tool" match --source "$work/green.bmp" --library "$work/missing.tlc"
expect_exit 4 "$tool" match --source "$work/green.bmp" --library "$lib" \
    --plot "$work/no/such/folder/p.png"

# Without --library: "Food 1250.tlc" of the libraries folder, else the one shipped with the tool.
expect_exit 0 "$tool" match --source "$work/green.bmp"
grep -qxF "Library: Food 1250" "$work/stdout" || fail "not the default library: $(cat "$work/stdout")"
grep -qxF " * Number of pictures = 1225" "$work/stdout" || fail "not the shipped library"
libraries="$work/data/QVR/Tessarin Zudi/Libraries"
mkdir -p "$libraries"
cp "$lib" "$libraries/Food 1250.tlc"
expect_exit 0 "$tool" match --source "$work/green.bmp"
grep -qxF " * Number of pictures = 1225" "$work/stdout" && fail "the copy in the libraries folder was not used"
grep -qxF "Library: Food 1250" "$work/stdout" || fail "not the default library: $(cat "$work/stdout")"
echo "match_plots: ok"
