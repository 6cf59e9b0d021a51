#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for FUZZ_SECONDS (default
# 60) on its saved corpus tests/fuzz/<name>/. New inputs go to build-fuzz/corpus/<name>/, crashes
# and failed checks to build-fuzz/artifacts/<name>/; copy a finding into tests/fuzz/<name>/ as
# crash-<short-name> once it is fixed, so the replay tests keep it.
# Usage: fuzz/run_fuzzers.sh [target names without "fuzz_"...]   (default: all)
set -uo pipefail

cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(bmp picture jpeg_eighth exif_comment library_header ini language update_page)
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTZ_SANITIZE=ON -DTZ_LIBFUZZER=ON -DTZ_BUILD_GUI=OFF -DTZ_BUILD_BENCH=OFF >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" --target fuzz_targets || exit 1

failed=()
for name in "${targets[@]}"; do
    mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
    echo "== fuzz_$name for $seconds s"
    # Pictures may claim up to the reader's pixel limit; the memory limit leaves room for that.
    if ! "$build/bin/fuzz_$name" "$build/corpus/$name" "tests/fuzz/$name" \
        -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
        -artifact_prefix="$build/artifacts/$name/" -print_final_stats=1 \
        2>"$build/artifacts/$name/log.txt"; then
        failed+=("$name")
    fi
    grep -E "^(Done|stat::number_of_executed_units)" "$build/artifacts/$name/log.txt"
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "findings in: ${failed[*]} (see $build/artifacts/)"
    exit 1
fi
echo "no findings"
