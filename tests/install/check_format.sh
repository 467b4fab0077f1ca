#!/bin/sh
# Every C++ source of the tree is formatted as the project's .clang-format
# says; the files that are not are named, with the command that mends them.
set -eu
cd "$1"
log=$(mktemp)
files=$(find src tests bench tools -name '*.cpp' -o -name '*.h' | grep -v '^tests/fuzz/corpus/' | sort)
if ! clang-format --dry-run -Werror $files 2>"$log"; then
    bad=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$log" | sort -u)
    rm -f "$log"
    echo "not formatted:" $bad
    echo "mend with: clang-format -i" $bad
    exit 1
fi
rm -f "$log"
echo "format ok ($(echo "$files" | wc -l) files)"
