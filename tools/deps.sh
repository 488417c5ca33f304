#!/usr/bin/env bash
# Installs, on Debian, whatever the build and the tests need and is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev fonts-liberation
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  xvfb xauth x11-utils libx11-dev libxtst-dev libxres-dev libpng-dev valgrind
  g++-mingw-w64-x86-64 wine wine64
  dpkg-dev file
  emscripten  # the web page (orvexa.js + orvexa.wasm), built offline without ports
  nodejs      # emcc itself, the page's server and the browser tests' driver
  chromium    # the browser end-to-end tests, headless with SwiftShader's WebGL
)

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

# npm comes with nodejs where node is not Debian's own; install Debian's
# only where there is none.
if ! command -v npm >/dev/null 2>&1; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q \
    --no-install-recommends npm
fi
