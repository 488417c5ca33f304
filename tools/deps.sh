#!/usr/bin/env bash
# Installs, on Debian, the packages a command needs that are missing.
#   bash tools/deps.sh [PROFILE...]      install what is missing (no profile: all)
#   bash tools/deps.sh --browser-driver  and the browser tests' driver from npm
#   bash tools/deps.sh --list [PROFILE]  print a profile's packages, one a line
#   bash tools/deps.sh --dry-run ARGS... print the packages that ARGS would
#                                        install where missing, install nothing
# Every package that a build, a test or the program opens belongs here (or is
# a dependency of one that does): tests/cli/install_check.py fails on any other,
# and on anything the program or its tour opens that the run profile lacks.
# The browser tests, the web tour and the browser benchmark drive Chromium
# with npm's puppeteer-core, at the versions
# tests/support/web/package-lock.json pins; the test and bench commands and
# the web tour ask for it, running the program does not.
set -euo pipefail

# One line a package: its name, the profile that needs it, and why.
#   run      building and running the native program, and the no-display tour
#   windows  the cross build of orvexa.exe, and Wine to run it
#   web      the web page: Emscripten, Node, Chromium
#   test     the test command (and the benchmarks) alone
# The test profile is every line: the test command builds and runs it all.
table='
build-essential      run      gcc, g++, make, the C library headers
cmake                run      configuring
ninja-build          run      building (the presets generate Ninja)
pkg-config           run      finding fontconfig: CMake asks it for the flags
libsdl2-dev          run      the window, GL context, input and message boxes under compat/
libfreetype-dev      run      the text: glyphs rendered by FreeType
libfontconfig-dev    run      the text: a face name matched to a font file
libgl-dev            run      OpenGL 1.1
libglu1-mesa-dev     run      gluPerspective
libgl1-mesa-dri      run      Mesa drivers: llvmpipe draws on a virtual display
fonts-liberation     run      Liberation Serif, the stand-in for "Times New Roman"
xfonts-base          run      the X server core fonts, which the message boxes draw with
xvfb                 run      the private virtual display of the tour and the end-to-end tests
x11-utils            run      xdpyinfo: is there a display to show the window on
libx11-dev           run      the native program: its X error paths (compat/sdl/x11.cpp); the tour and the tests: reading windows and pixels
libxtst-dev          run      the tour and the tests: typing keys through XTest
libpng-dev           run      the tour and the tests: saving screenshots
clang-format         test     the format test: every C++ file as .clang-format lays it out
dpkg-dev             test     CPack Debian package: dpkg-shlibdeps
file                 test     CPack Debian package: telling binaries to strip
libgtest-dev         test     the unit, compat and end-to-end tests
libbenchmark-dev     test     the drawing benchmark
libxres-dev          test     the toggle soak: its count of X resources; the fault tests: the X client of the program
valgrind             test     the memcheck session
strace               test     the install check: what every process opens
python3              test     the install check itself
man-db               test     the install test: man -l on the manual page
desktop-file-utils   test     the install test: the desktop entry validated
lintian              test     the install test: Debian checks of the built package
appstream            test     the install test: appstreamcli validate of the AppStream metadata
g++-mingw-w64-x86-64 windows  orvexa.exe, cross-built with mingw-w64
wine                 windows  orvexa.exe run on Linux
wine64               windows  orvexa.exe run on Linux (the 64-bit loader)
emscripten           web      orvexa.js + orvexa.wasm, built offline without ports
nodejs               web      emcc itself, the page server and the browser tests driver
chromium             web      the web tour and the browser tests, WebGL through SwiftShader
'

profiles="run windows web test"

# The packages of a profile (test: all of them).
list() {
  local profile=$1 name marks _
  while read -r name marks _; do
    [ -n "$name" ] || continue
    if [ "$profile" = test ] || [[ ",$marks," == *",$profile,"* ]]; then
      echo "$name"
    fi
  done <<<"$table"
}

usage() {
  echo "usage: bash tools/deps.sh [--list [PROFILE] | [--dry-run] [PROFILE...] [--browser-driver]]" >&2
  echo "profiles: $profiles" >&2
  exit 2
}

known() { [[ " $profiles " == *" $1 "* ]]; }

browser_driver=false
dry_run=false
wanted=()
if [ "${1:-}" = --list ]; then
  [ $# -le 2 ] || usage
  profile=${2:-test}
  known "$profile" || usage
  list "$profile"
  exit 0
fi
for arg in "$@"; do
  case "$arg" in
    --browser-driver) browser_driver=true ;;
    --dry-run) dry_run=true ;;
    *) if known "$arg"; then wanted+=("$arg"); else usage; fi ;;
  esac
done
((${#wanted[@]})) || wanted=(test)

packages=()
for profile in "${wanted[@]}"; do
  while read -r p; do packages+=("$p"); done < <(list "$profile")
done

if $dry_run; then
  printf '%s\n' "${packages[@]}" | sort -u
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
# Wait for another apt run (a second checkout installing) rather than fail.
apt=(apt-get -o DPkg::Lock::Timeout=900)

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo "${apt[@]}" update -q
  DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -q --no-install-recommends \
    "${missing[@]}"
fi

if ! $browser_driver; then
  exit 0
fi

# npm comes with nodejs where node is not Debian's own; install Debian's
# only where there is none.
if ! command -v npm >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -q --no-install-recommends npm
fi

# The browser driver from npm, at the versions
# tests/support/web/package-lock.json pins (puppeteer-core and what it
# needs); again only when the installed tree is not the one the lock file
# names.
web_support="$(cd "$(dirname "$0")/.." && pwd)/tests/support/web"
stamp=$web_support/node_modules/.orvexa-lock
if ! cmp -s "$web_support/package-lock.json" "$stamp" 2>/dev/null; then
  echo "Installing the browser driver's npm packages (tests/support/web/package-lock.json)"
  npm ci --prefix "$web_support" --no-audit --no-fund --loglevel=error
  cp "$web_support/package-lock.json" "$stamp"
fi
