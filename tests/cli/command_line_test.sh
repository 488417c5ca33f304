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
run 0 "^  -h, --help " "" --help
run 0 "^      --frame " "" --help
run 0 "^      --axes " "" --help
run 0 "^      --target=SEQ " "" --help
run 0 "^      --keys=SEQ " "" --help
run 0 "^      --lesson " "" --help
run 0 "^      --version " "" --help
run 0 "$usage" "" --he # long options abbreviate
run 0 "^orvexa $version\$" "" --version
# The first option decides: --help exits before a later bad option is read.
run 0 "$usage" "" --help --no-such-option
run 0 "$usage" "" -h --no-such-option

# -h is --help, word for word.
"$program" --help >"$work/help" 2>&1
"$program" -h >"$work/h" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "orvexa -h: status $status, not 0"
cmp -s "$work/help" "$work/h" || fail "orvexa -h does not print what --help prints: $(head -c 300 "$work/h")"

# exactly STATUS STDERR ARGS...: run as `orvexa`, found on the PATH as a user
# runs it, nothing on standard output and exactly these lines on standard
# error. In the C locale, for the system's own words.
dir=$(dirname "$program")
exactly() {
  local want=$1 err=$2
  shift 2
  (PATH="$dir:$PATH" LC_ALL=C exec orvexa "$@") >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq "$want" ] || fail "orvexa $*: status $status, not $want"
  [ -s "$work/out" ] && fail "orvexa $*: stdout not empty: $(head -c 300 "$work/out")"
  [ "$(cat "$work/err")" = "$err" ] || fail "orvexa $*: stderr is '$(head -c 300 "$work/err")', not '$err'"
}

# A mistake: one line naming it, one pointing to --help, status 2.
try="Try 'orvexa --help' for more information."
while IFS='|' read -r line args; do
  read -r -a words <<<"$args"
  exactly 2 "orvexa: $line"$'\n'"$try" "${words[@]}"
done <<'CASES'
unrecognized option '--no-such-option'|--no-such-option
unrecognized option '--no-such-option'|--frame --no-such-option
invalid option -- 'x'|-x
invalid option -- 'x'|-xh
unexpected argument 'word'|word
unexpected argument 'word'|--frame word
option '--help' doesn't allow an argument|--help=yes
option '--target' requires an argument|--target
option '--target': character 4 ('X') is not a key: the keys are U D L R E P, with ^ before one for Ctrl and a count after it|--target=U10X
option '--target': character 1 ('^') ends the sequence, but ^ must stand right before one of the keys U D L R E P|--axes --target ^
option '--keys' requires an argument|--frame --keys
option '--keys': character 4 ('x') is not a key: the keys are U D L R E P, with ^ before one for Ctrl and a count after it|--keys=U10x
option '--keys': character 2 ('0') starts a count of 0: a run is 1 to 10000 presses|--lesson --keys U0
option '--target': the sequence has no presses|--target=
CASES
# Run by its path, the two lines name the program by it, as GNU programs do.
"$program" -x >/dev/null 2>"$work/err"
[ "$(cat "$work/err")" = "$program: invalid option -- 'x'"$'\n'"Try '$program --help' for more information." ] ||
  fail "$program -x: stderr is '$(cat "$work/err")'"

# A text that cannot be written is a failure, said with its cause, never a
# success: a full device, and standard output closed.
for option in --help -h --version; do
  (PATH="$dir:$PATH" LC_ALL=C exec orvexa "$option") >/dev/full 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "orvexa $option >/dev/full: status $status, not 1"
  [ "$(cat "$work/err")" = "orvexa: write error: No space left on device" ] ||
    fail "orvexa $option >/dev/full: stderr is '$(cat "$work/err")'"
  (PATH="$dir:$PATH" LC_ALL=C exec orvexa "$option") >&- 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "orvexa $option >&-: status $status, not 1"
  [ "$(cat "$work/err")" = "orvexa: write error: Bad file descriptor" ] ||
    fail "orvexa $option >&-: stderr is '$(cat "$work/err")'"
done

finish "command line"
