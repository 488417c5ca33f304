#!/usr/bin/env bash
# Builds and starts the native program. With no display to show it on, runs
# the screenshot tour instead: the program on a private virtual display,
# every screen walked with scripted keys, a picture of each saved.
#
#   bash tools/run.sh                 the program (or the tour, with no display)
#   bash tools/run.sh --frame         the program with its frame readout
#   bash tools/run.sh --challenge     the program with its challenge
#   bash tools/run.sh --tour          the tour of the native program
#   bash tools/run.sh --tour-windows  the same tour of orvexa.exe under Wine
#   bash tools/run.sh --web           the web page, served on 127.0.0.1
#   bash tools/run.sh --tour-web      a few screens of the web page in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."

mode=run
options=()
case "${1:-}" in
  "") ;;
  --frame) options=(--frame) ;;
  --challenge) options=(--challenge) ;;
  --tour) mode=tour ;;
  --tour-windows) mode=tour-windows ;;
  --web) mode=web ;;
  --tour-web) mode=tour-web ;;
  *)
    echo "usage: bash tools/run.sh [--frame | --challenge | --tour | --tour-windows | --web | --tour-web]" >&2
    exit 2
    ;;
esac

# The run profile builds and runs the native program and its tour; the other
# modes add what they need (tools/deps.sh --list PROFILE shows each).
case "$mode" in
  run | tour) bash tools/deps.sh run ;;
  tour-windows) bash tools/deps.sh run windows ;;
  web) bash tools/deps.sh run web ;;
  tour-web) bash tools/deps.sh run web --browser-driver ;; # it drives Chromium as the browser tests do
esac
jobs=$(nproc)

if [ "$mode" = web ] || [ "$mode" = tour-web ]; then
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
  if [ "$mode" = tour-web ]; then
    exec node tools/web/tour.mjs build/web/app build/tour/web
  fi
  # Any static server will do; this one prints where the page is.
  exec node tools/web/serve.mjs build/web/app "${ORVEXA_WEB_PORT:-8000}"
fi

cmake --preset default >/dev/null

if [ "$mode" = run ]; then
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    cmake --build --preset default -j "$jobs" --target orvexa
    exec build/default/app/orvexa "${options[@]}"
  fi
  echo "No display to show the window on: taking the screenshot tour instead."
  mode=tour
fi

cmake --build --preset default -j "$jobs" --target orvexa orvexa_tour
if [ "$mode" = tour-windows ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$jobs"
  exec build/default/tools/tour/orvexa_tour --wine build/tour/windows
fi
exec build/default/tools/tour/orvexa_tour build/tour/native
