#!/usr/bin/env bash
# The exit status contract (0 done, 1 usage, 2 input, 3 limit, 4 write) in the cases that slip
# through easily: stdout that cannot be written, self-mosaic limits, options that do not go
# together, library files that cannot be written, and anti-alias without a usable temporary
# folder. Each refusal is said once.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
make_bands_bmp "$work/big.bmp" 1000 750
make_bmp "$work/thin.bmp" 1000 20 0 0 0
lib="$work/Six.tlc"
mkdir -p "$work/locked"
echo "an old library" >"$work/locked/Six.tlc"
chmod 444 "$work/locked/Six.tlc"

# Expected status | stdout | the command's arguments (the tool's own, word by word).
while IFS='|' read -r want out args; do
    read -ra words <<<"${args//\$work/$work}"
    "$tool" "${words[@]}" >"$out" 2>"$work/stderr"
    got=$?
    [ "$got" -eq "$want" ] || fail "'$args' >$out exited $got, expected $want: $(cat "$work/stderr")"
    # A refusal is one line, never repeated.
    [ "$want" -ne 0 ] && [ "$(grep "^tzmosaic" "$work/stderr" | sort | uniq -d | wc -l)" -ne 0 ] &&
        fail "'$args': a message printed twice: $(cat "$work/stderr")"
    [ "$want" -eq 4 ] && [ "$out" = /dev/full ] && ! grep -qF "writing stdout" "$work/stderr" &&
        fail "'$args': no word of stdout: $(cat "$work/stderr")"
done <<'TABLE'
4|/dev/full|folders
4|/dev/full|library info $work/Six.tlc
4|/dev/full|render --source $work/source.bmp --library $work/Six.tlc -o $work/a.jpg
4|/dev/full|info --source $work/source.bmp
4|/dev/full|match --source $work/source.bmp --library $work/Six.tlc
0|/dev/null|render --source $work/source.bmp --library $work/Six.tlc -o $work/b.jpg
3|/dev/null|render --source $work/thin.bmp --self -o $work/c.jpg --amount 10 --oversize 5
3|/dev/null|render --source $work/thin.bmp --library $work/Six.tlc -o $work/c.jpg --amount 10 --oversize 5
3|/dev/null|render --source $work/big.bmp --self -o $work/c.jpg --tile 24 --amount 99
1|/dev/null|render --source $work/source.bmp --library $work/Six.tlc -o $work/c.jpg --xtra --enhance
4|/dev/null|library build --folder $work/tiles-Six --name Six --size 60 --out $work/locked
4|/dev/null|library build --folder $work/tiles-Six --name New --size 60 --out $work/missing/deep
TABLE
[ -e "$work/c.jpg" ] && fail "a refused mosaic was written"
[ "$(cat "$work/locked/Six.tlc")" = "an old library" ] || fail "a read-only library was replaced"
[ -e "$work/missing" ] && fail "library build made the folders of --out"

# Every command's help names the statuses it can end with.
for command in info render match library; do
    "$tool" help "$command" | tr '\n' ' ' | grep -qE "3 [a-z]" || fail "help $command: no exit 3"
done

# Anti-alias keeps its enlarged copy in memory when the temporary folder is unusable.
TMPDIR="$work/no-such-folder" expect_exit 0 "$tool" render --source "$work/source.bmp" \
    --library "$lib" -o "$work/aa.jpg" --enhance --anti-alias
[ -s "$work/aa.jpg" ] || fail "no anti-aliased mosaic"
# A system that lets the tool start no thread beside its own (a user at the process limit): the
# tool works alone, to the same mosaic, instead of ending with OpenMP's error. Needs root to
# set the limit for a user whose processes are known: nobody, with none.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && command -v prlimit >/dev/null; then
    shared="$work/shared"
    mkdir -p "$shared" && chmod 755 "$work" && chmod 777 "$shared"
    cp "$work/source.bmp" "$lib" "$shared/" && chmod 644 "$shared"/*
    args=(render --source "$shared/source.bmp" --library "$shared/Six.tlc" --seed 4)
    OMP_NUM_THREADS=4 expect_exit 0 "$tool" "${args[@]}" -o "$shared/threads.jpg"
    OMP_NUM_THREADS=4 expect_exit 0 prlimit --nproc=1:1 setpriv --reuid=65534 --regid=65534 \
        --clear-groups -- env HOME="$shared" XDG_DATA_HOME="$shared" \
        "$tool" "${args[@]}" -o "$shared/alone.jpg"
    cmp -s "$shared/threads.jpg" "$shared/alone.jpg" || fail "one thread drew another mosaic"
fi
echo "exit_codes: ok"
