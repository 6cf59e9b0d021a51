#!/usr/bin/env bash
# The Debian package, built once with CPack from the build tree BUILD (as `make package` does)
# into a temporary folder: it holds the programs, their own files, the desktop files, the icons,
# the manual pages and the completion; its menu entry and metadata validate; its dependencies,
# found by dpkg-shlibdeps, resolve on this system; and the programs unpacked from it find their
# files and make a mosaic with the default library.
# Usage: deb.sh BUILD VERSION
set -u
build="$1"
version="$2"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
here="$source_dir/tests/cli"
source "$here/test_setup.bash"
source "$here/installed_helpers.bash"

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb="$work/out/tessarin-zudi_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

# Every file the package must hold, and nothing outside /usr.
dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}\.//; s/ -> .*//' >"$work/contents" ||
    fail "dpkg-deb -c failed"
share=/usr/share/tessarin-zudi
expected=(/usr/bin/tessarin-zudi /usr/bin/tzmosaic "$share/Food 1250.tlc"
    "$share/Tessarin Zudi Help.pdf" "$share/Tessarin Zudi Help.html"
    /usr/share/applications/tessarin-zudi.desktop
    /usr/share/metainfo/example.qvr.TessarinZudi.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/tessarin-zudi.svg
    /usr/share/man/man1/tzmosaic.1.gz /usr/share/man/man1/tessarin-zudi.1.gz
    /usr/share/bash-completion/completions/tzmosaic)
for language in "$source_dir"/Languages/*.lan; do
    expected+=("$share/Languages/$(basename "$language")")
done
for size in 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/tessarin-zudi.png")
done
for file in "${expected[@]}"; do
    grep -qxF -- "$file" "$work/contents" || fail "the package does not hold $file"
done
grep -vE '^/usr(/|$)|^/$' "$work/contents" && fail "the package holds files outside /usr"

# The dependencies come from dpkg-shlibdeps (the linked libraries, with versions), and resolve.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libqt6widgets6 libjpeg62-turbo libtiff6 qt6-qpa-plugins; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    fail "the dependencies do not resolve: $(cat "$work/apt.log")"
grep -q "^Inst tessarin-zudi " "$work/apt.log" || fail "apt would not install it: $(cat "$work/apt.log")"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"

desktop-file-validate "$root/usr/share/applications/tessarin-zudi.desktop" >"$work/validate.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/validate.log")"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.qvr.TessarinZudi.metainfo.xml" \
    >"$work/validate.log" 2>&1 || fail "appstreamcli validate: $(cat "$work/validate.log")"

# The icons are PNG pictures of their folder's size (width and height from the IHDR chunk).
for size in 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x$size/apps/tessarin-zudi.png"
    header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "not a PNG: $png"
    [ $((16#${header:32:8}))x$((16#${header:40:8})) = ${size}x$size ] ||
        fail "$png is $((16#${header:32:8}))x$((16#${header:40:8})), not ${size}x$size"
done

# The manual pages are the ones of the source, with the version filled in.
for page in tzmosaic tessarin-zudi; do
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" >"$work/$page.1" || fail "$page.1.gz is no gzip file"
    sed "s/@PROJECT_VERSION@/$version/" "$source_dir/docs/man/$page.1" | cmp -s - "$work/$page.1" ||
        fail "the packaged $page.1 differs from docs/man/$page.1"
done

# The programs unpacked from the package find their own files below usr/share and work.
check_tool_in "$root/usr"
check_program_in "$root/usr"
echo "deb: ok"
