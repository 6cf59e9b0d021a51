#!/usr/bin/env bash
# cmake --install of the build tree that holds tzmosaic into a temporary prefix: the programs,
# languages, help documents, default library and menu entry land in their places; the installed
# tzmosaic finds its own files through bin/../share/tessarin-zudi and renders with the installed
# default library, which is also the library of a fresh start without --library.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"
source "$here/installed_helpers.bash"

build=$(dirname "$tool")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ -f "$build/CMakeCache.txt" ] || fail "no build tree above $tool"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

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
    check_program_in "$prefix"
fi

# The installed tool resolves ProgramFolder from the installed layout.
check_tool_in "$prefix"
echo "install: ok"
