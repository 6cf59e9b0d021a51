#!/usr/bin/env bash
# End-to-end benchmark of `tzmosaic render` on generated inputs, and of metapixel's classic
# mosaic on the same tiles, source and output size when the Debian package metapixel is
# installed (it is not a dependency of the project: `apt-get install metapixel` to compare).
#
# Usage: scripts/bench.sh [--quick] [--keep] [TZMOSAIC]
#   TZMOSAIC  the tool to time (default: $TZMOSAIC, else build/bin/tzmosaic)
#   --quick   only the default job, not the 100-megapixel and Xtra large ones
#   --keep    keep the generated inputs and outputs (their folder is printed)
#
# Jobs, each from a 1000 x 750 source and a library of 1250 tiles of 72 pixels, written as JPEG:
#   default   tile 36, amount 30, oversize 6: 99 x 74 tiles, 3564 x 2664 (~9.5 megapixels)
#   large     tile 24, amount 64, oversize 9: 480 x 360 tiles, 11520 x 8640 (~99.5 megapixels)
#   xtra      --xtra from a 6000 x 4000 JPEG (24 megapixels), max size 6000, tile 48, amount 32:
#             400 x 267 tiles, 19200 x 12816 (~246 megapixels); time and peak memory from
#             /usr/bin/time -v (GNU time)
#   q99       a library of 7500 tiles, quality 99 (every cell compared with every tile), tile 24,
#             amount 32, oversize 15: 400 x 300 = 120 000 cells; the placement's own time is the
#             summary's "Picture analyzing time"
#   limits    tile usage limits: the default job with --use-all beside the same job without limits
#             (the likeness report of each), and the q99 grid with --max-uses 16 (every one of
#             the 7500 tiles exactly 16 times); time and peak memory from /usr/bin/time -v
# The default and large jobs are timed as the median of 5 and 3 runs of each program. Each line
# ends with the load average, since other work on the machine stretches wall times.
# Inputs are drawn by scripts/bench-inputs.cpp (needs a C++ compiler and libjpeg) and the
# library is built with `tzmosaic library build`; nothing is downloaded.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
quick=0
keep=0
tool="${TZMOSAIC:-$here/../build/bin/tzmosaic}"
for arg in "$@"; do
    case "$arg" in
        --quick) quick=1 ;;
        --keep) keep=1 ;;
        -h | --help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) tool="$arg" ;;
    esac
done
[ -x "$tool" ] || { echo "bench: no tzmosaic at $tool (build first: make build)" >&2; exit 1; }

work=$(mktemp -d)
if [ "$keep" -eq 1 ]; then echo "bench: files in $work"; else trap 'rm -rf "$work"' EXIT; fi
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$work/tiles"

now() { date +%s%N; }
seconds() { awk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'; }

# The median wall time in nanoseconds of RUNS runs of a command (its output is discarded).
median_of() {
    local runs=$1 start end i times=()
    shift
    for ((i = 0; i < runs; i++)); do
        start=$(now)
        "$@" >/dev/null 2>&1
        end=$(now)
        times+=($((end - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

echo "bench: generating inputs"
c++ -std=c++20 -O2 "$here/bench-inputs.cpp" -ljpeg -o "$work/bench-inputs"
"$work/bench-inputs" tiles "$work/tiles" 1250 72
"$work/bench-inputs" source "$work/source.jpg" 1000 750
"$tool" library build --folder "$work/tiles" --name Bench --size 72 --out "$work" >/dev/null

# Times one render job and, with metapixel, the same mosaic by metapixel, each the median of
# RUNS runs. Arguments: name tile amount oversize runs.
run_job() {
    local name=$1 tile=$2 amount=$3 oversize=$4 runs=$5
    local args=(--source "$work/source.jpg" --library "$work/Bench.tlc" --tile "$tile"
        --amount "$amount" --oversize "$oversize" --seed 1)
    local info width height
    info=$("$tool" info --source "$work/source.jpg" --tile "$tile" --amount "$amount" \
        --oversize "$oversize")
    width=$(sed -n 's/^mosaic=\([0-9]*\)x.*/\1/p' <<<"$info")
    height=$(sed -n 's/^mosaic=[0-9]*x\([0-9]*\)$/\1/p' <<<"$info")

    local ours
    "$tool" render "${args[@]}" -o "$work/$name.jpg" >"$work/$name.log"
    ours=$(median_of "$runs" "$tool" render "${args[@]}" -o "$work/$name.jpg")
    echo "$name: tzmosaic $(seconds "$ours") s (median of $runs) for ${width} x ${height}" \
        "($(grep -F 'Tiles:' "$work/$name.log"))"

    command -v metapixel >/dev/null || return 0
    if [ ! -d "$work/mp-$tile" ]; then
        mkdir -p "$work/mp-$tile"
        metapixel-prepare --width="$tile" --height="$tile" "$work/tiles" "$work/mp-$tile" \
            >/dev/null 2>&1
    fi
    # metapixel takes a scale for the source; its mosaic has whole tiles of the scaled picture.
    local scale theirs
    scale=$(awk -v w="$width" 'BEGIN { printf "%.6f", w / 1000 }')
    theirs=$(median_of "$runs" metapixel --metapixel "$work/source.jpg" \
        "$work/$name-metapixel.jpg" --library="$work/mp-$tile" --width="$tile" \
        --height="$tile" --scale="$scale")
    echo "$name: metapixel $(seconds "$theirs") s (median of $runs); metapixel / tzmosaic =" \
        "$(awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "%.1f", a / b }')$(load)"
}

# The Xtra large renderer at its size limit: wall time and peak resident memory.
run_xtra() {
    "$work/bench-inputs" source "$work/source24.jpg" 6000 4000
    /usr/bin/time -v "$tool" render --source "$work/source24.jpg" --library "$work/Bench.tlc" \
        --xtra --level 2 --max-size 6000 --tile 48 --amount 32 --seed 1 -o "$work/xtra.jpg" \
        >"$work/xtra.log" 2>"$work/xtra.time"
    echo "xtra: tzmosaic $(sed -n 's/.*Elapsed (wall clock) time.*): //p' "$work/xtra.time")" \
        "(m:ss) for $(grep -F 'Bitmap size:' "$work/xtra.log" | head -1)," \
        "peak $(awk '/Maximum resident set size/ { printf "%.0f MB", $NF / 1024 }' \
            "$work/xtra.time")$(load)"
}

# The library of 7500 tiles, built once.
make_library7500() {
    [ -e "$work/Bench7500.tlc" ] && return 0
    mkdir -p "$work/tiles7500"
    "$work/bench-inputs" tiles "$work/tiles7500" 7500 72
    "$tool" library build --folder "$work/tiles7500" --name Bench7500 --size 72 --out "$work" \
        >/dev/null
}

# Placement at its largest: 120 000 cells against 7500 tiles, each compared with all of them.
run_q99() {
    make_library7500
    local start end
    start=$(now)
    "$tool" render --source "$work/source.jpg" --library "$work/Bench7500.tlc" --tile 24 \
        --amount 32 --oversize 15 --quality 99 --seed 1 -o "$work/q99.jpg" >"$work/q99.log"
    end=$(now)
    echo "q99: tzmosaic $(seconds $((end - start))) s for $(grep -F 'Tiles:' "$work/q99.log")," \
        "placement $(sed -n 's/^Picture analyzing time: *//p' "$work/q99.log")$(load)"
}

# The likeness report of a render log as one line.
likeness() {
    sed -n 's/^PSNR: //p; s/^Mean colour difference (CIE76): /dE /p; s/^Different tiles used: /used /p;
        s/^Most uses of one tile: /most /p' "$1" | paste -sd, - | sed 's/,/, /g'
}

# The tile usage limits: their cost in likeness on the default job, and the solver at its largest.
run_limits() {
    local args=(--source "$work/source.jpg" --library "$work/Bench.tlc" --seed 1)
    "$tool" render "${args[@]}" -o "$work/free.jpg" >"$work/free.log"
    "$tool" render "${args[@]}" --use-all -o "$work/all.jpg" >"$work/all.log"
    echo "limits: default job without limits: $(likeness "$work/free.log")"
    echo "limits: default job with --use-all: $(likeness "$work/all.log"), placement" \
        "$(sed -n 's/^Picture analyzing time: *//p' "$work/all.log")"
    make_library7500
    /usr/bin/time -v "$tool" render --source "$work/source.jpg" --library "$work/Bench7500.tlc" \
        --tile 24 --amount 32 --oversize 15 --max-uses 16 -o "$work/limits.jpg" \
        >"$work/limits.log" 2>"$work/limits.time"
    echo "limits: --max-uses 16, $(grep -F 'Tiles:' "$work/limits.log"): placement" \
        "$(sed -n 's/^Picture analyzing time: *//p' "$work/limits.log"), total" \
        "$(sed -n 's/.*Elapsed (wall clock) time.*): //p' "$work/limits.time") (m:ss), peak" \
        "$(awk '/Maximum resident set size/ { printf "%.0f MB", $NF / 1024 }' \
            "$work/limits.time"); $(likeness "$work/limits.log")$(load)"
}

load() { echo " (load $(cut -d' ' -f1-3 /proc/loadavg))"; }

run_job default 36 30 6 5
[ "$quick" -eq 1 ] || run_job large 24 64 9 3
[ "$quick" -eq 1 ] || run_xtra
[ "$quick" -eq 1 ] || run_q99
[ "$quick" -eq 1 ] || run_limits
command -v metapixel >/dev/null ||
    echo "bench: metapixel is not installed (apt-get install metapixel) - no comparison"
