#!/usr/bin/env bash
# What cmake --install puts in place besides the program: the manual page
# reads cleanly with man -l and has every section, and the desktop entry
# validates and offers the frame readout as its second action.
#   install_test.sh BUILD-DIR
build=$1
source "$(dirname "$0")/checks.sh"
prefix=$work

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

page=$prefix/share/man/man6/orvexa.6.gz
if [ ! -f "$page" ]; then
  fail "no manual page at share/man/man6/orvexa.6.gz"
else
  text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$prefix/man.err")
  [ -s "$prefix/man.err" ] && fail "man -l warns: $(cat "$prefix/man.err")"
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
    grep -qx "$heading" <<<"$text" || fail "the manual page has no $heading section"
  done
  for word in "--frame" "--help" "--version" "Page Down" "Ctrl" "F1" "orvexa.desktop"; do
    grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
  done
fi

entry=$prefix/share/applications/orvexa.desktop
if [ ! -f "$entry" ]; then
  fail "no desktop entry at share/applications/orvexa.desktop"
else
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
  grep -qx "Actions=frame-readout;" "$entry" || fail "the entry lists no frame-readout action"
  # The action's own group: its name and the command it runs.
  action=$(sed -n '/^\[Desktop Action frame-readout\]$/,/^\[/p' "$entry")
  grep -qx "Name=Show the frame readout" <<<"$action" || fail "the action is not named"
  grep -qx "Exec=orvexa --frame" <<<"$action" || fail "the action does not run orvexa --frame"
fi

finish "installed files"
