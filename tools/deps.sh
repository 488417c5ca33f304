#!/usr/bin/env bash
# Installs, on Debian, whatever the build and the tests need and is missing.
#   bash tools/deps.sh                   install what is missing
#   bash tools/deps.sh --browser-driver  and the browser tests' driver from npm
#   bash tools/deps.sh --list            print the list, one package a line
# Every package that a build, a test or the program opens belongs here (or is
# a dependency of one that does): tools/install_check.py fails on any other.
# The browser tests and the browser benchmark drive Chromium with npm's
# puppeteer-core, at the versions tests/web/package-lock.json pins; the
# test and bench commands ask for it, running the program does not.
set -euo pipefail

packages=(
  # building
  build-essential              # gcc, g++, make, the C library's headers
  cmake ninja-build pkg-config # configuring and building
  clang-format                 # the project's formatting
  dpkg-dev file                # CPack's Debian package: dpkg-shlibdeps, and file for stripping
  # the native program: the Windows calls on SDL2, text through FreeType and fontconfig
  libsdl2-dev libfreetype-dev libfontconfig-dev
  libgl-dev libglu1-mesa-dev   # OpenGL 1.1 and gluPerspective
  libgl1-mesa-dri              # Mesa's drivers: llvmpipe draws on a virtual display
  fonts-liberation             # Liberation Serif, the stand-in for "Times New Roman"
  xfonts-base                  # the X server's core fonts, which SDL's message boxes draw with
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth                   # the private virtual displays of the end-to-end tests
  x11-utils                    # xdpyinfo: is there a display to run on
  libx11-dev libxtst-dev       # reading windows and pixels, typing keys through XTest
  libxres-dev                  # the toggle soak's count of X resources
  libpng-dev                   # saving screenshots
  valgrind                     # the memcheck session
  strace python3               # the install-step check: what every process opens
  man-db desktop-file-utils    # the install test: man -l on the manual page, the entry validated
  lintian                      # the install test: Debian's checks of the built package
  # the Windows program, built with mingw-w64 and run under Wine
  g++-mingw-w64-x86-64 wine wine64
  # the web page, built with Emscripten and tested in headless Chromium
  emscripten                   # orvexa.js + orvexa.wasm, built offline without ports
  nodejs                       # emcc itself, the page's server and the browser tests' driver
  chromium                     # the browser end-to-end tests, WebGL through SwiftShader
)

browser_driver=false
case "${1:-}" in
  "") ;;
  --list)
    printf '%s\n' "${packages[@]}"
    exit 0
    ;;
  --browser-driver) browser_driver=true ;;
  *)
    echo "usage: bash tools/deps.sh [--browser-driver | --list]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
  # Wait for another apt run (a second checkout installing) rather than fail.
  apt=(apt-get -o DPkg::Lock::Timeout=900)
  $sudo "${apt[@]}" update -q
  DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi

if ! $browser_driver; then
  exit 0
fi

# npm comes with nodejs where node is not Debian's own; install Debian's
# only where there is none.
if ! command -v npm >/dev/null 2>&1; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q \
    --no-install-recommends npm
fi

# The browser tests' driver from npm, at the versions tests/web/package-lock.json
# pins (puppeteer-core and what it needs); again only when the installed tree
# is not the one the lock file names.
web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
stamp=$web_tests/node_modules/.orvexa-lock
if ! cmp -s "$web_tests/package-lock.json" "$stamp" 2>/dev/null; then
  echo "Installing the browser tests' npm packages (tests/web/package-lock.json)"
  npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
  cp "$web_tests/package-lock.json" "$stamp"
fi
