#!/usr/bin/env bash
# tzmosaic --help lists the commands and exits 0; no command is a usage error (exit 1).
set -u
tool="$1"
out=$("$tool" --help) || { echo "--help failed"; exit 1; }
grep -q "Usage: tzmosaic" <<<"$out" || { echo "no usage line"; exit 1; }
"$tool" >/dev/null 2>&1
[ $? -eq 1 ] || { echo "no command must exit 1"; exit 1; }
"$tool" frobnicate >/dev/null 2>&1
[ $? -eq 1 ] || { echo "unknown command must exit 1"; exit 1; }
echo "help: ok"
