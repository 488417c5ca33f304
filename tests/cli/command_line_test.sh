#!/usr/bin/env bash
# The native program's command line, as a GNU program reads one: what each
# call prints where, and the status it ends with. None of these opens a
# window, so no display is needed.
#   command_line_test.sh PROGRAM VERSION
program=$1
version=$2
source "$(dirname "$0")/checks.sh"

# run STATUS STDOUT-PATTERN STDERR-PATTERN ARGS...: an empty pattern means
# the stream must be empty.
run() {
  local want=$1 out=$2 err=$3
  shift 3
  "$program" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  local what="orvexa $*"
  [ "$status" -eq "$want" ] || fail "$what: status $status, not $want"
  for stream in out err; do
    local pattern=$out
    [ "$stream" = err ] && pattern=$err
    if [ -z "$pattern" ]; then
      [ -s "$work/$stream" ] && fail "$what: std$stream not empty: $(head -c 300 "$work/$stream")"
    elif ! grep -qE -- "$pattern" "$work/$stream"; then
      fail "$what: std$stream lacks /$pattern/: $(head -c 300 "$work/$stream")"
    fi
  done
}

usage='^Usage: .*orvexa \[OPTION\]$'
run 0 "$usage" "" --help
run 0 "^      --challenge " "" --help
run 0 "^      --frame " "" --help
run 0 "^      --version " "" --help
run 0 "$usage" "" --he # long options abbreviate
run 0 "^orvexa $version\$" "" --version
run 2 "" "unrecognized option '--no-such-option'" --no-such-option
run 2 "" "$usage" --no-such-option
run 2 "" "invalid option -- 'x'" -x
run 2 "" "unexpected argument 'word'" word
run 2 "" "unexpected argument 'word'" --frame word
run 2 "" "doesn't allow an argument" --help=yes
run 2 "" "unrecognized option '--no-such-option'" --frame --no-such-option
# The first option decides: --help exits before a later bad option is read.
run 0 "$usage" "" --help --no-such-option

# A help text that cannot be written is a failure, not a success.
"$program" --help >/dev/full 2>/dev/null
status=$?
[ "$status" -eq 1 ] || fail "orvexa --help >/dev/full: status $status, not 1"

finish "command line"
