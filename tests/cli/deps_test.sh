#!/usr/bin/env bash
# What tools/deps.sh installs for each way it is called: with no profile, as
# the test and bench commands call it, every package of its table; with
# profiles, theirs alone. apt-get, dpkg-query and sudo are stand-ins on PATH
# that report every package missing and record what apt-get was asked to
# install, so nothing is installed; --dry-run must print the same choice.
#   deps_test.sh
source "$(dirname "$0")/checks.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
deps=$source_dir/tools/deps.sh

stubs=$work/bin
mkdir -p "$stubs"
cat >"$stubs/dpkg-query" <<'SH'
#!/bin/sh
exit 1
SH
cat >"$stubs/apt-get" <<'SH'
#!/bin/sh
# Records the packages of an install; an update does nothing.
for arg; do
  [ "$arg" = install ] && installing=1 && continue
  case "$arg" in -*|*=*) continue ;; esac
  [ -n "$installing" ] && echo "$arg" >>"$APT_LOG"
done
exit 0
SH
cat >"$stubs/sudo" <<'SH'
#!/bin/sh
exec "$@"
SH
chmod +x "$stubs"/*

# installs ARGS...: what deps.sh asked apt-get to install for ARGS, sorted.
installs() {
  : >"$work/apt.log"
  APT_LOG=$work/apt.log PATH=$stubs:$PATH bash "$deps" "$@" >/dev/null 2>"$work/err" ||
    fail "deps.sh $*: failed: $(cat "$work/err")"
  sort -u "$work/apt.log"
}

# One package of each profile, and the profiles of each call, by hand.
declare -A profile_of=([xvfb]=run [libsdl2-dev]=run [clang-format]=test [lintian]=test
  [wine]=windows [g++-mingw-w64-x86-64]=windows [emscripten]=web [chromium]=web)
everything="run test windows web"
calls=(
  "|$everything"
  "run|run"
  "web|web"
  "run windows|run windows"
  "run web|run web"
  "test|$everything"
)
# How the commands call it, read from them.
for command in tools/test.sh tools/bench.sh; do
  call=$(grep -m1 -o 'bash tools/deps.sh[^;&|)]*' "$source_dir/$command")
  [ -n "$call" ] || fail "$command does not call tools/deps.sh"
  calls+=("${call#bash tools/deps.sh }|$everything")
done

all=$(installs test)
[ "$(wc -l <<<"$all")" -eq "$(bash "$deps" --list | sort -u | wc -l)" ] ||
  fail "deps.sh test installs $(wc -l <<<"$all") packages, not all of --list's"
for c in "${calls[@]}"; do
  args=${c%%|*}
  profiles=" ${c#*|} "
  # The browser driver comes from npm after apt; it is left out here, so
  # nothing is fetched and the real driver's stamp is left alone.
  # shellcheck disable=SC2086 # the words of a call
  got=$(installs ${args//--browser-driver/})
  for package in "${!profile_of[@]}"; do
    wanted=false
    [[ $profiles == *" ${profile_of[$package]} "* ]] && wanted=true
    if $wanted && ! grep -qx -- "$package" <<<"$got"; then
      fail "deps.sh ${args:-(no arguments)} does not install $package (${profile_of[$package]})"
    elif ! $wanted && grep -qx -- "$package" <<<"$got"; then
      fail "deps.sh ${args:-(no arguments)} installs $package (${profile_of[$package]} only)"
    fi
  done
  [[ $profiles == " $everything " && "$got" != "$all" ]] &&
    fail "deps.sh ${args:-(no arguments)} installs less than every package"
  # shellcheck disable=SC2086
  dry=$(PATH=$stubs:$PATH bash "$deps" --dry-run $args 2>&1)
  [ "$dry" = "$got" ] || fail "deps.sh --dry-run ${args}: not what it installs: $(tr '\n' ' ' <<<"$dry")"
done

finish "tools/deps.sh"
