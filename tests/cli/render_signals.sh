#!/usr/bin/env bash
# tzmosaic render ended by SIGINT or SIGTERM while it writes its file: it dies of the signal, the
# temporary file goes with it and an older file of that name stays as it was.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 1000 750
echo "the old mosaic" >"$work/out.png"
for signal in INT TERM; do
    # About 25 megapixels as PNG: seconds of writing, time enough to be interrupted.
    # A background job starts with SIGINT ignored: give it back its default, as at a terminal.
    env --default-signal=INT "$tool" render --source "$work/source.bmp" --library "$work/Six.tlc" \
        --tile 24 --amount 50 -o "$work/out.png" >/dev/null 2>&1 &
    pid=$!
    for ((i = 0; i < 3000; i++)); do
        compgen -G "$work/out.png.tmp-*" >/dev/null && break
        sleep 0.01
    done
    compgen -G "$work/out.png.tmp-*" >/dev/null || { kill -KILL $pid; fail "no temporary seen"; }
    kill -$signal $pid
    wait $pid
    status=$?
    [ $status -eq $((128 + $(kill -l $signal))) ] || fail "SIG$signal: exit status $status"
    compgen -G "$work/out.png.tmp-*" >/dev/null && fail "SIG$signal left $(ls "$work"/*.tmp-*)"
    [ "$(cat "$work/out.png")" = "the old mosaic" ] || fail "SIG$signal: the old file changed"
done
echo "render_signals: ok"
