# Checks of an installed tree, the programs in PREFIX/bin and their own files in
# PREFIX/share/tessarin-zudi, shared by the install and package tests. Sourced after
# test_setup.bash: they use `work` and its user folders.

# check_tool_in PREFIX: the installed tzmosaic finds its own files from the installed layout and
# renders with the installed default library, named and left to the default.
check_tool_in() {
    local prefix=$1 line
    local share="$prefix/share/tessarin-zudi"
    expect_exit 0 "$prefix/bin/tzmosaic" folders
    for line in "program=$share" "languages=$share/Languages" \
        "default_library=$share/Food 1250.tlc" "data=$work/data/QVR/Tessarin Zudi" \
        "libraries=$work/data/QVR/Tessarin Zudi/Libraries"; do
        grep -qxF -- "$line" "$work/stdout" || fail "folders: no line '$line' in $(cat "$work/stdout")"
    done
    [ -e "$work/data/QVR" ] && fail "folders must not create the data folder"

    expect_exit 0 "$prefix/bin/tzmosaic" library info "$share/Food 1250.tlc"
    for line in shape=S size=72 count=1225 sheetside=35; do
        grep -qxF "$line" "$work/stdout" || fail "library info: no line '$line'"
    done

    make_bands_bmp "$work/source.bmp" 120 90
    expect_exit 0 "$prefix/bin/tzmosaic" render --source "$work/source.bmp" \
        --library "$share/Food 1250.tlc" -o "$work/named.png" --seed 3
    expect_exit 0 "$prefix/bin/tzmosaic" render --source "$work/source.bmp" \
        -o "$work/default.png" --seed 3
    grep -qxF "Library: Food 1250" "$work/stdout" ||
        fail "no 'Library: Food 1250' line: $(cat "$work/stdout")"
    cmp -s "$work/named.png" "$work/default.png" || fail "the default library gave another mosaic"
    expect_exit 0 "$prefix/bin/tzmosaic" info --source "$work/default.png"
    grep -qxF "source=396x288" "$work/stdout" || fail "unexpected mosaic size: $(cat "$work/stdout")"
}

# check_program_in PREFIX: the installed window program, started offscreen, finds its own files:
# its first start copies the installed default library into the libraries folder.
check_program_in() {
    local prefix=$1 program i
    local libraries="$work/data/QVR/Tessarin Zudi/Libraries"
    QT_QPA_PLATFORM=offscreen "$prefix/bin/tessarin-zudi" >"$work/program.log" 2>&1 &
    program=$!
    for ((i = 0; i < 100; i++)); do
        [ -f "$libraries/Food 1250.tlc" ] && break
        sleep 0.1
    done
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    cmp -s "$libraries/Food 1250.tlc" "$prefix/share/tessarin-zudi/Food 1250.tlc" ||
        fail "the installed program did not copy its default library: $(cat "$work/program.log")"
    rm -rf "$work/data"
}
