#!/usr/bin/env bash
# tzmosaic help COMMAND and COMMAND --help: the same full text for every command, naming every
# option the command accepts, with the defaults; the overview names every command.
set -u
tool="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Each command, then the words its help must contain.
options_render=(--source --library -o --tile N=36 --amount N=30 --quality N=80 --distance N=5
    --oversize N=6 --no-randomize --hq-resize --max-size --seed --enhance "--[no-]anti-alias"
    "--[no-]blend" "--[no-]blur" "--[no-]colorize" "--[no-]sharpen" --blend-strength P=50
    --jpeg-quality N=75 --placement --project "override")
options_info=(--source --tile N=36 --amount N=30 --oversize --max-size --xtra
    "source=WxH grid=CxR mosaic=WxH mpix=X.X estimate_mb=N size_check=ok|refused")
options_match=(--source --library --rgb --tile N=36 --amount N=30 --oversize N=6 --max-size
    --plot method=ycbcr match=P)
options_library=(build info --folder --name --size N=72 --quality N=80 --fast --white-rims
    --recursive --out "header=... shape=S size=N count=N sheetside=N width=N")
options_poster=(--source --library -o --tile --columns --amount --oversize --quality N=80
    --distance N=5 --no-randomize --seed --hq-resize --blend-strength P=0 --jpeg-quality N=85
    "4 gigapixels")
options_language=(default Default.lan)
options_folders=(program= languages= data= settings= libraries= projects= pictures= desktop=
    default_library=)

"$tool" --help >"$work/overview" || fail "--help exited $?"
for command in render poster info match library language folders; do
    grep -qE "^  $command " "$work/overview" || fail "the overview does not list $command"
    "$tool" help "$command" >"$work/help" || fail "help $command exited $?"
    "$tool" "$command" --help >"$work/flag" || fail "$command --help exited $?"
    cmp -s "$work/help" "$work/flag" || fail "help $command and $command --help differ"
    grep -q "^Usage: tzmosaic $command" "$work/help" || fail "no usage line for $command"
    list="options_${command//-/_}[@]"
    for word in "${!list}"; do
        grep -qF -- "$word" "$work/help" || fail "help $command does not mention '$word'"
    done
done
"$tool" help frobnicate >/dev/null 2>&1
[ $? -eq 1 ] || fail "help of an unknown command must exit 1"
echo "help_texts: ok"
