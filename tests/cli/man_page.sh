#!/usr/bin/env bash
# The manual pages keep step with the tool: tzmosaic.1 has a section for every command and
# subcommand of the help, names in it every option that `tzmosaic help COMMAND` prints, and lists
# every exit status the help texts give. Both pages render without a warning from man.
set -u
tool="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_setup.bash"
pages="$here/../../docs/man"

for page in "$pages/tzmosaic.1" "$pages/tessarin-zudi.1"; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$work/warnings" ||
        fail "man could not render $page"
    [ -s "$work/warnings" ] && fail "man warns about $page: $(cat "$work/warnings")"
done

# The page as plain words: font changes dropped, escaped minus signs and spaces made plain.
sed -E 's/\\f[BIRP]//g; s/\\-/-/g; s/\\ / /g' "$pages/tzmosaic.1" >"$work/page"

# section TITLE: the lines of the .SS sections titled TITLE or "TITLE ..." (a command's
# subcommands), up to the next section.
section() {
    awk -v title="$1" '/^\.S[SH] / {
            t = $0; sub(/^\.S[SH] /, "", t); gsub(/"/, "", t)
            inside = $1 == ".SS" && (t == title || index(t, title " ") == 1); next
        }
        inside' "$work/page"
}

"$tool" --help >"$work/overview" || fail "--help exited $?"
commands=$(sed -nE 's/^  ([a-z]+) .*/\1/p' "$work/overview")
[ -n "$commands" ] || fail "no commands in the overview: $(cat "$work/overview")"
# exit_paragraph: the text of the help on stdin from "Exit status:" to the paragraph's end.
exit_paragraph() {
    awk '/Exit status:/ { on = 1 } on && /^$/ { on = 0 } on' | tr '\n' ' ' | sed 's/.*Exit status://'
}
exit_paragraph <"$work/overview" >"$work/exit-help"
for command in $commands; do
    grep -qE "^\.SS \"?$command( |\"|$)" "$work/page" || fail "no section for the command $command"
    [ "$command" = help ] && continue
    "$tool" help "$command" >"$work/help" || fail "help $command exited $?"
    exit_paragraph <"$work/help" >>"$work/exit-help"
    section "$command" >"$work/section"
    for sub in $(sed -nE "s/.*tzmosaic $command ([a-z]+).*/\1/p" "$work/help"); do
        grep -qE "^\.SS \"$command $sub\"" "$work/page" || fail "no section for $command $sub"
    done
    # Every option word of the help: --name, --[no-]name, -o.
    for option in $(grep -oE -- '(^|[^A-Za-z0-9-])--?(\[no-\])?[A-Za-z][A-Za-z0-9-]*' "$work/help" |
        sed -E 's/^[^-]//' | sort -u); do
        grep -qF -- "$option" "$work/section" || fail "the section $command does not name $option"
    done
done

# Every exit status of the help texts ("Exit status: 0 done; 1 usage; ...") is an item of EXIT STATUS.
awk '/^\.SH / { inside = $0 ~ /EXIT STATUS/; next } inside' "$work/page" >"$work/exit"
statuses=$(sed -E 's/^ *|; */\n/g' "$work/exit-help" | grep -oE '^[0-9]+ ' | sort -un)
[ -n "$statuses" ] || fail "no exit status found in the help texts"
for status in $statuses; do
    grep -qx "\.B $status" "$work/exit" || fail "EXIT STATUS does not list $status"
done
echo "man_page: ok"
