#!/usr/bin/env bash
# tzmosaic draws its status and a progress bar on stderr when stderr is a terminal, and writes
# nothing there when it is not (a pipe or a file).
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"
command -v script >/dev/null || fail "script (util-linux) is needed to run the tool on a terminal"

make_library "$work" Six
make_bands_bmp "$work/source.bmp" 200 150
render=("$tool" render --source "$work/source.bmp" --library "$work/Six.tlc" --seed 2)

# Not a terminal: the Logbook on stdout, nothing on stderr.
expect_exit 0 "${render[@]}" -o "$work/plain.jpg"
[ -s "$work/stderr" ] && fail "stderr is not a terminal, yet: $(cat "$work/stderr")"

# On a terminal (script gives the tool a pseudo-terminal; stdout goes elsewhere).
printf -v command '%q ' "${render[@]}" -o "$work/shown.jpg"
script -qec "$command >$(printf %q "$work/stdout")" /dev/null >"$work/terminal" </dev/null ||
    fail "render on a terminal failed: $(cat "$work/terminal")"
grep -aqE '\[#* *\] [0-9]+%' "$work/terminal" || fail "no progress bar: $(cat -v "$work/terminal")"
grep -aqF $'\r' "$work/terminal" || fail "the bar is not redrawn in place"
grep -aqF -- "Rendering summary" "$work/terminal" && fail "Logbook lines went to the terminal's stderr"
grep -qF -- "Rendering summary" "$work/stdout" || fail "no Logbook on stdout"
cmp -s "$work/plain.jpg" "$work/shown.jpg" || fail "the terminal changed the mosaic"
echo "progress: ok"
