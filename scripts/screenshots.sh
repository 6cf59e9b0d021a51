#!/usr/bin/env bash
# Retakes the README's screenshots (docs/screenshots/*.png) with the photograph and the library
# of docs/screenshots/photos: builds the screenshot runner (tests/screenshots) and runs it in a
# real X server without a screen (Xvfb), with a new home folder so that no settings or files of
# the user's play a part or change. The pictures replace the old ones only when every one of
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
nice -n 10 cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tz_screenshots

shots=$(mktemp -d "${TMPDIR:-/tmp}/tz-screenshots.XXXXXX")
trap 'rm -rf "$shots"' EXIT

# Runs the screenshot runner with the home folder $1, which it makes.
take() {
    # 96 dpi and a screen with room for the main window and the toolbox beside it.
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= QT_SCALE_FACTOR=1 LC_ALL=C.UTF-8 \
        xvfb-run --auto-servernum --server-args="-screen 0 1680x1050x24 -dpi 96" \
        "$build/bin/tz_screenshots" "$photos/source.jpg" "$photos/Debian Photos.tlc" "$shots" "$1"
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
