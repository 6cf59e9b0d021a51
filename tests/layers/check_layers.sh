#!/bin/bash
# The layering check: it passes on the real source tree, and on small trees it names each kind
# of fault it exists to catch.
set -u
checker="$1"
source_tree="$2"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! out=$(python3 "$checker" "$source_tree"); then
    fail "the source tree breaks its layers:"
    echo "$out"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes a tree of FILE=CONTENT pairs under a fresh folder and prints its path.
tree() {
    local root="$work/tree$RANDOM$RANDOM"
    local pair
    for pair in "$@"; do
        mkdir -p "$(dirname "$root/${pair%%=*}")"
        printf '%s\n' "${pair#*=}" >"$root/${pair%%=*}"
    done
    echo "$root"
}

# expect_fault NAME EXPECTED-TEXT FILE=CONTENT...
expect_fault() {
    local name="$1" expected="$2"
    shift 2
    local root out
    root=$(tree "$@")
    if out=$(python3 "$checker" "$root"); then
        fail "$name: passed"
    elif ! grep -qF -- "$expected" <<<"$out"; then
        fail "$name: output does not say '$expected':"
        echo "$out"
    fi
}

expect_fault "upward include" "base/A.h:2: base -> engine: includes a higher layer" \
    'base/A.h=#pragma once
#include "engine/B.h"' 'engine/B.h=#pragma once'
expect_fault "cycle" "folder cycle: engine -> library -> engine" \
    'engine/A.h=#include "library/B.h"' 'library/B.h=#include "engine/A.h"'
expect_fault "Qt in the core" "engine/A.cpp:1: Qt include <QImage> outside gui/" \
    'engine/A.cpp=#include <QImage>'
expect_fault "tool uses a window" "cli/A.cpp:1: cli -> gui/main: side-by-side folders" \
    'cli/A.cpp=#include "gui/main/B.h"' 'gui/main/B.h=#pragma once'
expect_fault "window family uses the main window" "gui/print -> gui/main: includes a higher layer" \
    'gui/print/A.cpp=#include "gui/main/B.h"' 'gui/main/B.h=#pragma once'
expect_fault "core opens a message box" \
    "library/A.cpp:2: ShowWarning outside the front ends (return a notice instead)" \
    'library/A.cpp=void F(Workspace& ws) {
    ws.Front->ShowWarning("x");
}'
expect_fault "unknown folder" "stray/A.h: folder is not a known layer" 'stray/A.h=#pragma once'

root=$(tree 'engine/A.cpp=#include "base/B.h"
#include <vector>' 'base/B.h=#pragma once' 'gui/main/C.cpp=#include <QWidget>
#include "gui/common/D.h"
void C::Tell() { front_.ShowWarning("x"); }' 'gui/common/D.h=#include <QLabel>' \
    'lang/NoticeText.cpp=void Show(FrontEnd& f) { f.ShowInformation("y"); }')
python3 "$checker" "$root" >/dev/null ||
    fail "a tree with only downward includes and message boxes in the front ends fails"

[ "$failures" -eq 0 ] && echo "layering check: all cases pass"
exit $((failures > 0))
