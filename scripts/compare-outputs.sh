#!/usr/bin/env bash
# Compares the files two builds of tzmosaic write for the same jobs, byte for byte: for changes
# that must not change any output (a restructuring, a faster kernel).
#   scripts/compare-outputs.sh OLD_TZMOSAIC NEW_TZMOSAIC
# The inputs are the benchmark's (scripts/bench-inputs.cpp, at a smaller size); each build makes
# its own library from the same tile pictures, and that file is compared too. Prints one line a
# job and exits 1 when any file differs.
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$work/tiles" "$work/old" "$work/new"

c++ -std=c++20 -O2 "$here/bench-inputs.cpp" -ljpeg -o "$work/bench-inputs"
"$work/bench-inputs" tiles "$work/tiles" 300 72
"$work/bench-inputs" source "$work/source.jpg" 1000 750

jobs=(
    "jpeg|-o mosaic.jpg --tile 24 --amount 40"
    "png|-o mosaic.png --tile 28 --amount 30 --quality 99 --distance 3"
    "bmp-no-randomize|-o mosaic.bmp --tile 32 --amount 20 --no-randomize --hq-resize"
    "enhance|-o mosaic.jpg --tile 24 --amount 30 --enhance --blend-strength 70"
    "blend-0|-o mosaic.png --tile 24 --amount 25 --blend-strength 0"
    "limits|-o mosaic.jpg --tile 24 --amount 30 --max-uses 80 --use-all"
    "xtra|-o mosaic.jpg --xtra --level 2 --tile 48 --amount 30"
    "self|-o mosaic.jpg --self --tile 48 --amount 15"
)

differs=0
for side in old new; do
    tool=${!side}
    "$tool" library build --folder "$work/tiles" --name Compare --size 72 \
        --out "$work/$side" >/dev/null
done
if cmp -s "$work/old/Compare.tlc" "$work/new/Compare.tlc"; then
    echo "library: same"
else
    echo "library: DIFFERS"
    differs=1
fi

for job in "${jobs[@]}"; do
    name=${job%%|*}
    read -r -a args <<<"${job#*|}"
    for side in old new; do
        tool=${!side}
        mkdir -p "$work/$side/$name"
        (cd "$work/$side/$name" && "$tool" render --source "$work/source.jpg" \
            --library "$work/old/Compare.tlc" --seed 7 "${args[@]}" >/dev/null \
            2>"$work/$side/$name.err") || true
    done
    if ! ls "$work/old/$name"/* >/dev/null 2>&1; then
        echo "$name: no output from the old build:"; head -3 "$work/old/$name.err"
        differs=1
    elif diff -rq "$work/old/$name" "$work/new/$name" >/dev/null; then
        echo "$name: same"
    else
        echo "$name: DIFFERS"
        differs=1
    fi
done
exit "$differs"
