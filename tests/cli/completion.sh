#!/usr/bin/env bash
# The bash completion of tzmosaic: commands, subcommands and options as the tool's help names
# them, files by the extension an option's value has, folders for DIR, nothing for a number.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"
source "$here/../../data/tzmosaic.bash-completion"

files="$work/files"
mkdir -p "$files/sub"
touch "$files/a.tlc" "$files/b.jpg"

# complete EXPECTED WORD...: completes the last word after the others, as bash does on Tab;
# EXPECTED lists the replies, sorted, separated by spaces.
complete_words() {
    local expected=$1
    shift
    COMP_WORDS=("$tool" "$@")
    COMP_CWORD=$#
    _tzmosaic
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs -r -d '\n' echo)
    [ "$got" = "$expected" ] || fail "completing '$*': got '$got', expected '$expected'"
}

complete_words "--help folders help info language library match poster render" ""
complete_words "--columns" poster --col
complete_words "--max-uses" poster --max-u
complete_words "--use-all" poster --use
complete_words "" poster --max-uses ""
complete_words "$files/a.tlc $files/sub" poster --library "$files/"
complete_words "render" ren
complete_words "language library" help l
complete_words "build info" library ""
complete_words "default" language ""
complete_words "--no-blend --no-blur" render --no-b
complete_words "--anti-alias" render --enhance --anti
complete_words "--level --library" render --xtra --l
complete_words "" render --tile ""
complete_words "" library build --name ""
complete_words "$files/a.tlc $files/sub" render --library "$files/"
complete_words "$files/a.tlc $files/b.jpg $files/sub" render -o "$files/"
complete_words "$files/sub" library build --folder "$files/"
complete_words "$files/a.tlc" library info "$files/a"
complete_words "--amount --library --max-size --oversize --source --tile --xtra" info --source x.jpg --
complete_words "" frobnicate --
echo "completion: ok"
