#!/usr/bin/env bash
# cmake --install of the build tree that holds tzmosaic into a temporary prefix: the programs,
# languages, help documents, default library and menu entry land in their places; the installed
# tzmosaic finds its own files through bin/../share/tessarin-zudi and renders with the installed
# default library, which is also the library of a fresh start without --library.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

build=$(dirname "$tool")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ -f "$build/CMakeCache.txt" ] || fail "no build tree above $tool"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

share="$prefix/share/tessarin-zudi"
for file in bin/tzmosaic "share/tessarin-zudi/Food 1250.tlc" \
    share/tessarin-zudi/Languages/English.lan share/tessarin-zudi/Languages/German.lan \
    share/tessarin-zudi/Languages/French.lan; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/tzmosaic" ] || fail "the installed tzmosaic cannot be run"
[ -e "$prefix/bin/Languages" ] && fail "Languages must not lie beside the installed programs"
# A build with the window program installs it with its help documents and menu entry.
if [ -f "$(dirname "$tool")/tessarin-zudi" ]; then
    for file in bin/tessarin-zudi "share/tessarin-zudi/Tessarin Zudi Help.pdf" \
        "share/tessarin-zudi/Tessarin Zudi Help.html" share/applications/tessarin-zudi.desktop \
        share/icons/hicolor/scalable/apps/tessarin-zudi.svg; do
        [ -f "$prefix/$file" ] || fail "not installed: $file"
    done
    desktop="$prefix/share/applications/tessarin-zudi.desktop"
    grep -qx "Exec=tessarin-zudi" "$desktop" || fail "the menu entry does not start the program"
    grep -qx "Icon=tessarin-zudi" "$desktop" || fail "the menu entry names no icon"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
    fi
    # The installed program's first start copies the installed default library.
    libraries="$work/data/QVR/Tessarin Zudi/Libraries"
    QT_QPA_PLATFORM=offscreen "$prefix/bin/tessarin-zudi" >"$work/program.log" 2>&1 &
    program=$!
    for ((i = 0; i < 100; i++)); do
        [ -f "$libraries/Food 1250.tlc" ] && break
        sleep 0.1
    done
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    cmp -s "$libraries/Food 1250.tlc" "$share/Food 1250.tlc" ||
        fail "the installed program did not copy its default library: $(cat "$work/program.log")"
    rm -rf "$work/data"
fi

# The installed tool resolves ProgramFolder from the installed layout.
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

# A mosaic with the installed default library, named and left to the default.
make_bands_bmp "$work/source.bmp" 120 90
expect_exit 0 "$prefix/bin/tzmosaic" render --source "$work/source.bmp" \
    --library "$share/Food 1250.tlc" -o "$work/named.png" --seed 3
expect_exit 0 "$prefix/bin/tzmosaic" render --source "$work/source.bmp" -o "$work/default.png" \
    --seed 3
grep -qxF "Library: Food 1250" "$work/stdout" || fail "no 'Library: Food 1250' line: $(cat "$work/stdout")"
cmp -s "$work/named.png" "$work/default.png" || fail "the default library gave another mosaic"
expect_exit 0 "$prefix/bin/tzmosaic" info --source "$work/default.png"
grep -qxF "source=396x288" "$work/stdout" || fail "unexpected mosaic size: $(cat "$work/stdout")"
echo "install: ok"
