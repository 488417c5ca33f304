#!/usr/bin/env bash
# The page's script names no option: the page hands its query to the
# program's reader as it is, so an option is written once, in the program's
# table. The names are read from the native program's --help.
#   page_options_test.sh PROGRAM PAGE
program=$1
page=$2
source "$(dirname "$0")/checks.sh"

names=$("$program" --help | sed -n 's/^ \{2\}\(-., \)\{0,1\} *--\([a-z][a-z-]*\).*/\2/p')
[ "$(wc -w <<<"$names")" -ge 4 ] || fail "read only '$names' from $program --help"
script=$(awk '/<script>/,/<\/script>/' "$page")
[ -n "$script" ] || fail "no script in $page"
# A name that is also the id of one of the page's elements (the option
# --keys and the buttons' #keys) may stand in the script as that id; as an
# option it would be written --name, ?name, &name or name=.
ids=$(grep -o ' id="[^"]*"' "$page" | sed 's/ id="\(.*\)"/\1/')
for name in $names; do
  if grep -qxF -- "$name" <<<"$ids"; then
    found=$(grep -nEi -- "(--|[?&])$name\b|\b$name=" <<<"$script")
  else
    found=$(grep -nwi -- "$name" <<<"$script")
  fi
  [ -n "$found" ] && fail "the page's script names --$name: $found"
done
finish "the page's script"
