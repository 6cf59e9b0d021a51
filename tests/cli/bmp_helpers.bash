# Helpers of the tool tests: tiny 24-bit BMP pictures written with printf alone.

le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
    $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# make_bmp FILE WIDTH HEIGHT BLUE GREEN RED: a picture of one colour.
make_bmp() {
    local file=$1 w=$2 h=$3 b=$4 g=$5 r=$6
    local row=$(((w * 3 + 3) / 4 * 4)) pad
    pad=$((row - w * 3))
    local size=$((54 + row * h)) header pixel line="" y x
    header="BM$(le32 $size)$(le32 0)$(le32 54)$(le32 40)$(le32 $w)$(le32 $h)$(le16 1)$(le16 24)"
    header+="$(le32 0)$(le32 $((row * h)))$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
    pixel=$(printf '\\x%02x\\x%02x\\x%02x' "$b" "$g" "$r")
    for ((x = 0; x < w; x++)); do line+=$pixel; done
    for ((x = 0; x < pad; x++)); do line+='\x00'; done
    {
        printf "$header"
        for ((y = 0; y < h; y++)); do printf "$line"; done
    } >"$file"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# expect_exit CODE COMMAND...: runs the command, output to the files stdout and stderr in $work.
expect_exit() {
    local want=$1
    shift
    "$@" >"$work/stdout" 2>"$work/stderr"
    local got=$?
    [ "$got" -eq "$want" ] || fail "'$*' exited $got, expected $want; stderr: $(cat "$work/stderr")"
}
