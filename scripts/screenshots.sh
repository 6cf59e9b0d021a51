#!/usr/bin/env bash
# Retakes the README's screenshots (docs/screenshots/*.png) with the photograph and the library
# of docs/screenshots/photos: builds the screenshot runner (tests/screenshots) and runs it in a
# real X server without a screen (Xvfb), with a home folder of its own so that no settings or
# libraries of the user's play a part. The pictures replace the old ones only when every one of
# them was taken.
#   scripts/screenshots.sh [BUILD_DIR]       BUILD_DIR: build by default (configured if new)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build}" && cd "${1:-$root/build}" && pwd)
photos=$root/docs/screenshots/photos

command -v xvfb-run >/dev/null || {
    echo "screenshots: xvfb-run is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
nice -n 10 cmake --build "$build" --target tz_screenshots

shots=$(mktemp -d "${TMPDIR:-/tmp}/tz-screenshots.XXXXXX")
trap 'rm -rf "$shots"' EXIT

# Runs the screenshot runner with HOME=$1, made with the usual folders of a desktop user.
take() {
    local home=$1
    mkdir -p "$home"/{Desktop,Documents,Downloads,Music,Pictures,Public,Templates,Videos}
    mkdir -m 700 "$home/.runtime"
    # 96 dpi and a screen with room for the main window and the toolbox beside it.
    HOME=$home XDG_RUNTIME_DIR=$home/.runtime XDG_DATA_HOME=$home/.local/share \
        XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
        QT_SCALE_FACTOR=1 LC_ALL=C.UTF-8 \
        xvfb-run --auto-servernum --server-args="-screen 0 1680x1050x24 -dpi 96" \
        "$build/bin/tz_screenshots" "$photos/source.jpg" "$photos/Debian Photos.tlc" "$shots"
}
export -f take
export build photos shots

# Where the system allows it, the runner gets a mount namespace of its own with an empty /home,
# so that its home folder is /home/user and the library builder's folder tree shows nothing of
# this machine's users; elsewhere (or with the sources under /home) a temporary home folder.
if [[ $root != /home/* && $build != /home/* ]] &&
    unshare --mount --map-root-user true 2>/dev/null; then
    unshare --mount --map-root-user bash -c 'mount -t tmpfs tmpfs /home && take /home/user'
else
    take "$shots/home"
fi

taken=("$shots"/*.png)
mv "${taken[@]}" "$root/docs/screenshots/"
echo "screenshots: ${#taken[@]} pictures retaken in docs/screenshots"
