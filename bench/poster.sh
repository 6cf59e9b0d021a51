#!/usr/bin/env bash
# End-to-end figures of `tzmosaic poster`: wall time and peak resident memory (GNU time) of the
# jobs the README reports, from a generated 1000 x 750 source and the default library (1225 tiles
# of 72 pixels).
#
# Usage: bench/poster.sh [--quick] [--keep] [TZMOSAIC]
#   TZMOSAIC  the tool to time (default: $TZMOSAIC, else build/bin/tzmosaic)
#   --quick   only the one-gigapixel JPEG and the 100-megapixel jobs
#   --keep    keep the generated inputs and outputs (their folder is printed)
#
# Jobs (each line ends with the load average, since other work on the machine stretches times):
#   100mp     the README's 100-megapixel job (tile 24, amount 64, oversize 9: 11520 x 8640) as
#             `render` and as `poster`, both to JPEG
#   giga      tile 32, 1300 columns: 41600 x 31200 pixels (1.3 gigapixels) as .jpg, .tif, .dzi
#   4giga     tile 32, 2280 columns: 72960 x 54720 pixels (3.99 gigapixels) as .dzi
#   limits    tile 8, 577 columns (249 841 cells, near the most tile usage limits are placed
#             for) with --use-all, as .jpg
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
quick=0
keep=0
tool="${TZMOSAIC:-$here/../build/bin/tzmosaic}"
for arg in "$@"; do
    case "$arg" in
        --quick) quick=1 ;;
        --keep) keep=1 ;;
        -h | --help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) tool="$arg" ;;
    esac
done
[ -x "$tool" ] || { echo "bench: no tzmosaic at $tool (build first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench: GNU time (/usr/bin/time) is needed" >&2; exit 1; }

work=$(mktemp -d)
if [ "$keep" -eq 1 ]; then echo "bench: files in $work"; else trap 'rm -rf "$work"' EXIT; fi
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"

load() { echo " (load average $(cut -d' ' -f1 /proc/loadavg))"; }

c++ -std=c++20 -O2 "$here/../scripts/bench-inputs.cpp" -ljpeg -o "$work/bench-inputs"
"$work/bench-inputs" source "$work/source.jpg" 1000 750

# run NAME COMMAND ARGS...: one timed run; prints the wall time, the processor time (user and
# system, all threads: on a busy machine the wall time stretches, this much less), the peak
# memory and the output's size.
run() {
    local name=$1
    shift
    /usr/bin/time -v "$tool" "$@" >"$work/$name.log" 2>"$work/$name.time"
    local out=${*: -1}
    local size
    size=$(du -sb "${out%.*}"* | awk '{ s += $1 } END { printf "%.0f MB", s / 1e6 }')
    echo "$name: $(sed -n 's/.*Elapsed (wall clock) time.*): //p' "$work/$name.time") (m:ss)," \
        "cpu $(awk '/User time|System time/ { s += $NF } END { printf "%.1f s", s }' \
            "$work/$name.time"), peak $(awk '/Maximum resident set size/ { printf "%.0f MB", $NF / 1024 }' \
            "$work/$name.time"), $size, $(grep -F 'Bitmap size:' "$work/$name.log" | head -1)$(load)"
    rm -rf "${out%.*}"*
}

common=(--source "$work/source.jpg" --seed 1)
run 100mp-render render "${common[@]}" --tile 24 --amount 64 --oversize 9 -o "$work/r100.jpg"
run 100mp-poster poster "${common[@]}" --tile 24 --amount 64 --oversize 9 -o "$work/p100.jpg"
run giga-jpg poster "${common[@]}" --tile 32 --columns 1300 -o "$work/giga.jpg"
[ "$quick" -eq 1 ] && exit 0
run giga-tif poster "${common[@]}" --tile 32 --columns 1300 -o "$work/giga.tif"
run giga-dzi poster "${common[@]}" --tile 32 --columns 1300 -o "$work/giga.dzi"
run 4giga-dzi poster "${common[@]}" --tile 32 --columns 2280 -o "$work/big.dzi"
run limits-jpg poster "${common[@]}" --tile 8 --columns 577 --use-all -o "$work/limited.jpg"
