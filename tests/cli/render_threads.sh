#!/usr/bin/env bash
# tzmosaic render: the work shared among threads (measuring and ranking cells, resampling,
# drawing, composing) gives the same mosaic, byte for byte, with one, two or three threads, for
# the normal and the Xtra large renderer, on a library whose tiles tie in many differences.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"
mkdir -p "$work/tiles"

# 96 flat tiles of four levels a channel: 64 colours, some twice.
for ((i = 0; i < 96; i++)); do
    make_bmp "$work/tiles/t$i.bmp" 8 8 $((i % 4 * 85)) $((i / 4 % 4 * 85)) $((i / 16 % 4 * 85))
done
"$tool" library build --folder "$work/tiles" --name Ties --size 60 --out "$work" \
    >/dev/null 2>&1 || fail "library build failed"
make_bands_bmp "$work/source.bmp" 200 150
render=("$tool" render --source "$work/source.bmp" --library "$work/Ties.tlc" --seed 9)

jobs=("--tile 24 --amount 20"
    "--tile 36 --no-randomize --distance 3"
    "--tile 24 --quality 99 --distance 10 --hq-resize"
    "--tile 24 --amount 20 --blend-strength 0"
    "--xtra --level 2 --tile 24 --amount 20"
    "--xtra --level 0 --tile 36 --quality 0")
for ((j = 0; j < ${#jobs[@]}; j++)); do
    read -ra options <<<"${jobs[$j]}"
    for threads in 1 2 3; do
        OMP_NUM_THREADS=$threads expect_exit 0 "${render[@]}" "${options[@]}" \
            -o "$work/job$j-$threads.png" --placement "$work/job$j-$threads.csv"
    done
    for threads in 2 3; do
        cmp -s "$work/job$j-1.png" "$work/job$j-$threads.png" ||
            fail "'${jobs[$j]}': $threads threads drew another mosaic than one thread"
        cmp -s "$work/job$j-1.csv" "$work/job$j-$threads.csv" ||
            fail "'${jobs[$j]}': $threads threads placed other tiles than one thread"
    done
done
echo "render_threads: all passed"
