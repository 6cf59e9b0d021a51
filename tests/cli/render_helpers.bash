# Helpers of the render tool tests, on top of bmp_helpers.bash.

# make_bands_bmp FILE WIDTH HEIGHT: vertical bands of six colours, so that cells differ.
make_bands_bmp() {
    local file=$1 w=$2 h=$3
    local row=$(((w * 3 + 3) / 4 * 4)) x y band line=""
    local colours=('\x20\x40\xe0' '\x30\xd0\x40' '\xe0\x60\x20' '\x10\x10\x10' '\xf0\xf0\xf0'
        '\x80\x20\x90')
    local size=$((54 + row * h)) header
    header="BM$(le32 $size)$(le32 0)$(le32 54)$(le32 40)$(le32 $w)$(le32 $h)$(le16 1)$(le16 24)"
    header+="$(le32 0)$(le32 $((row * h)))$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
    for ((x = 0; x < w; x++)); do
        band=$((x * 6 / w))
        line+=${colours[$band]}
    done
    for ((x = w * 3; x < row; x++)); do line+='\x00'; done
    {
        printf "$header"
        for ((y = 0; y < h; y++)); do printf "$line"; done
    } >"$file"
}

# make_library DIR NAME: a library of six flat tiles of 60 pixels in DIR/NAME.tlc.
make_library() {
    local dir=$1 name=$2 i
    mkdir -p "$dir/tiles-$name"
    for i in 0 1 2 3 4 5; do
        make_bmp "$dir/tiles-$name/t$i.bmp" 8 8 $((i * 50)) $((250 - i * 40)) $((i * 30 + 20))
    done
    "$tool" library build --folder "$dir/tiles-$name" --name "$name" --size 60 --out "$dir" \
        >/dev/null 2>&1 || fail "library build failed"
}

# value KEY: the value of a key=value line of $work/stdout.
value() { sed -n "s/^$1=//p" "$work/stdout"; }
