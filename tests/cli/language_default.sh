#!/usr/bin/env bash
# tzmosaic language default prints the built-in English language file exactly as it is written
# to Default.lan: ASCII, CR LF line ends, [Interface] 1-138 and 200-250, [tooltips] 1-8,
# [information] 1-12, [messages] 1-22, [report] 1-11, [poster] 1-30, an empty line between
# sections. It must equal the shipped English.lan.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
shipped="$here/../../Languages/English.lan"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "language_default: $*"; exit 1; }

"$tool" language default >"$work/out.lan" 2>"$work/err" || fail "exit status $? ($(cat "$work/err"))"
[ -s "$work/err" ] && fail "unexpected stderr: $(cat "$work/err")"
cmp -s "$work/out.lan" "$shipped" || fail "output differs from Languages/English.lan"

LC_ALL=C grep -q -P '[^\x00-\x7F]' "$work/out.lan" && fail "not ASCII"
lf=$(tr -cd '\n' <"$work/out.lan" | wc -c)
crlf=$(LC_ALL=C grep -c $'\r$' "$work/out.lan")
[ "$lf" -eq 283 ] || fail "expected 283 lines, found $lf"
[ "$crlf" -eq "$lf" ] || fail "every line must end with CR LF ($crlf of $lf do)"
[ "$(tail -c 2 "$work/out.lan" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "last line not ended"

# Section layout: header, keys in order, empty line between sections.
tr -d '\r' <"$work/out.lan" >"$work/lines"
expected() {
    echo "[Interface]"; seq 1 138; seq 200 250; echo; echo "[tooltips]"; seq 1 8
    echo; echo "[information]"; seq 1 12; echo; echo "[messages]"; seq 1 22
    echo; echo "[report]"; seq 1 11; echo; echo "[poster]"; seq 1 30
}
sed -E 's/^([0-9]+)=.*/\1/' "$work/lines" >"$work/layout"
diff <(expected) "$work/layout" >"$work/diff" || fail "layout differs: $(head -5 "$work/diff")"
grep -q -x -E '[0-9]+=' "$work/lines" && fail "an entry without text"

for line in "1=Preparation" "138=Print" \
    "250=You have exceeded the allowed limit for the photomosaic size in pixels." \
    "8=Toggle between frull screen or window view"; do
    grep -q -x -F "$line" "$work/lines" || fail "missing line: $line"
done

"$tool" language >/dev/null 2>&1
[ $? -eq 1 ] || fail "no subcommand must exit 1"
"$tool" language english >/dev/null 2>&1
[ $? -eq 1 ] || fail "unknown subcommand must exit 1"
"$tool" help language | grep -q "Usage: tzmosaic language default" || fail "no usage text"
echo "language_default: ok"
