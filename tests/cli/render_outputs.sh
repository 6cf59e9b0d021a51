#!/usr/bin/env bash
# tzmosaic render -o: the format follows the extension, unknown extensions are refused, links are
# followed, devices and FIFOs are written directly, and read-only files and the input files
# themselves are never replaced.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
render=("$tool" render --source "$work/source.bmp" --library "$work/Six.tlc" --seed 3)
out="$work/out"
mkdir -p "$out"

# The first COUNT bytes of a file, as hex.
magic() { od -An -tx1 -N"$2" "$1" | tr -d ' \n'; }

# Extension | exit status | the file's first bytes (empty: no file may be made).
while IFS='|' read -r name status signature; do
    expect_exit "$status" "${render[@]}" -o "$out/$name"
    if [ -z "$signature" ]; then
        [ -e "$out/$name" ] && fail "$name: a file was written"
        grep -qF ".tif .tiff .webp" "$work/stderr" || fail "$name: formats not listed"
        continue
    fi
    [ "$(magic "$out/$name" $((${#signature} / 2)))" = "$signature" ] ||
        fail "$name: starts with $(magic "$out/$name" 4), not $signature"
    [ "${signature:0:8}" = 52494646 ] && {
        [ "$(od -An -c -j8 -N4 "$out/$name" | tr -d ' ')" = WEBP ] || fail "$name: no WebP"
    }
    expect_exit 0 "$tool" info --source "$out/$name"
    [ "$(value source)" = "684x504" ] || fail "$name: read back as $(value source)"
done <<'TABLE'
m.jpg|0|ffd8ff
m.JPEG|0|ffd8ff
noextension|0|ffd8ff
m.png|0|89504e47
m.bmp|0|424d
m.tif|0|49492a00
m.TIFF|0|49492a00
m.webp|0|52494646
m.gif|1|
m.txt|1|
m.|1|
TABLE

# What -o names: the file ends where a link leads; a FIFO and a device get the bytes and stay
# what they are; folders, sockets and read-only files are refused, the file kept.
echo old >"$out/real.jpg"
ln -s real.jpg "$out/link.jpg"
expect_exit 0 "${render[@]}" -o "$out/link.jpg"
[ -L "$out/link.jpg" ] || fail "the link was replaced"
[ "$(magic "$out/real.jpg" 3)" = ffd8ff ] || fail "the link's target was not written"
ln -s made.jpg "$out/dangling.jpg"
expect_exit 0 "${render[@]}" -o "$out/dangling.jpg"
[ -L "$out/dangling.jpg" ] && [ -s "$out/made.jpg" ] || fail "a dangling link was not followed"

mkfifo "$out/pipe"
cat "$out/pipe" >"$out/from-pipe" &
expect_exit 0 "${render[@]}" -o "$out/pipe"
wait
[ -p "$out/pipe" ] || fail "the FIFO was replaced"
[ "$(magic "$out/from-pipe" 3)" = ffd8ff ] || fail "nothing came through the FIFO"
if mknod "$out/null" c 1 3 2>/dev/null; then  # the null device, of our own
    expect_exit 0 "${render[@]}" -o "$out/null"
    [ -c "$out/null" ] || fail "the device node was replaced"
fi
if mknod "$out/full" c 1 7 2>/dev/null; then
    expect_exit 4 "${render[@]}" -o "$out/full"
    [ -c "$out/full" ] || fail "the full device was replaced"
fi

echo "keep" >"$out/locked.jpg"
chmod 444 "$out/locked.jpg"
expect_exit 4 "${render[@]}" -o "$out/locked.jpg"
grep -qF "read-only" "$work/stderr" || fail "no read-only message: $(cat "$work/stderr")"
[ "$(cat "$out/locked.jpg")" = keep ] || fail "a read-only file was replaced"
expect_exit 4 "${render[@]}" -o "$out"

# The inputs, under their own names and others: refused before any work, unchanged.
cp "$work/source.bmp" "$work/source.before"
cp "$work/Six.tlc" "$work/Six.before"
ln -s "$work/Six.tlc" "$out/lib-link.jpg"
ln "$work/source.bmp" "$out/hard-link.bmp"
for target in "$work/source.bmp" "$out/lib-link.jpg" "$out/hard-link.bmp"; do
    expect_exit 1 "${render[@]}" -o "$target"
    grep -qF "is the input file" "$work/stderr" || fail "$target: $(cat "$work/stderr")"
done
expect_exit 1 "${render[@]}" -o "$out/m2.jpg" --placement "$work/Six.tlc"
cmp -s "$work/source.bmp" "$work/source.before" || fail "the source was changed"
cmp -s "$work/Six.tlc" "$work/Six.before" || fail "the library was changed"
[ -e "$out/m2.jpg" ] && fail "a mosaic was written beside a refused placement file"

# Long names, up to the limit of 255 bytes, and a temporary left by a killed writer.
for length in 241 251 255; do
    name=$(printf '%*s' $((length - 4)) '' | tr ' ' n).jpg
    expect_exit 0 "${render[@]}" -o "$out/$name"
    rm -f "$out/$name"
done
echo "half a mosaic" >"$out/again.jpg.tmp-Ab12Cd"
expect_exit 0 "${render[@]}" -o "$out/again.jpg"
[ -e "$out/again.jpg.tmp-Ab12Cd" ] && fail "the dead writer's temporary is still there"
ls "$out" | grep -q '\.tmp-' && fail "temporaries left: $(ls "$out" | grep '\.tmp-')"
echo "render_outputs: ok"
