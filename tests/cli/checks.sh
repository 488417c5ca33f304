# Shared by the command-line and install checks: a private work folder that
# goes at exit, failures counted as they come, one verdict at the end.
#   source checks.sh; ...; fail "what"; ...; finish "what was checked"
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
  fi
  echo "$1: all checks pass"
}
