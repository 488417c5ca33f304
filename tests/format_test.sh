#!/bin/sh
# Every C++ file of the tree as .clang-format lays it out: clang-format,
# changing nothing, names each file and line it would change.
#   format_test.sh CLANG_FORMAT SOURCE_DIR
# The build trees and npm's packages are not the project's own files.
set -eu
clang_format=$1
cd "$2"
files=$(find . \( -path ./build -o -path ./out -o -name node_modules -o -name .git \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
[ -n "$files" ] || { echo "no C++ files under $2" >&2; exit 1; }
if ! printf '%s\n' "$files" | xargs "$clang_format" --dry-run -Werror; then
  echo "format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "format: $(printf '%s\n' "$files" | wc -l) files as .clang-format lays them out"
