# Shared by the command-line, install and package checks: a private work
# folder that goes at exit, failures counted as they come, one verdict at the
# end.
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

# packed_zip BUILD-DIR NAME DIR: makes the zip NAME with cpack from the build's
# CPack configuration and unpacks it into DIR; `listing` holds its entries
# sorted, one a line. Fails (and returns 1) when there is none.
packed_zip() {
  local build=$1 name=$2 dir=$3
  listing=""
  if ! (cd "$work" && cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null); then
    fail "cpack -G ZIP failed"
    return 1
  elif [ ! -f "$work/out/$name" ]; then
    fail "no $name"
    return 1
  fi
  listing=$(/usr/bin/python3 - "$work/out/$name" "$dir" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    z.extractall(sys.argv[2])
    print("\n".join(sorted(z.namelist())))
PY
)
}
