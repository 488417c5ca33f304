#!/usr/bin/env bash
# Builds and starts the native program. With no display to show it on, runs
# the screenshot tour instead: the program on a private virtual display,
# every screen walked with scripted keys, a picture of each saved.
#
#   bash tools/run.sh [OPTION...]        the program with its options, if any (or,
#                                        with none and no display, the tour)
#   bash tools/run.sh --frame            say, the program with its frame readout
#   bash tools/run.sh --help             the program's options
#   bash tools/run.sh --tour             the tour of the native program
#   bash tools/run.sh --tour-windows     the same tour of orvexa.exe under Wine
#   bash tools/run.sh --web [OPTION...]  the web page, served on 127.0.0.1 (its
#                                        address given with the options as its query)
#   bash tools/run.sh --tour-web         a few screens of the web page in headless Chromium
#
# Every word but these four is the program's, which reads it (and says what
# is wrong with it); after "--" every word is the program's.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: bash tools/run.sh [--tour | --tour-windows | --tour-web | --web] [OPTION...]" >&2
  echo "$1" >&2
  exit 2
}

mode=run
options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --tour | --tour-windows | --web | --tour-web)
      [ "$mode" = run ] || usage "one of --tour, --tour-windows, --tour-web and --web at a time"
      mode=${1#--}
      ;;
    --)
      shift
      options+=("$@")
      break
      ;;
    *) options+=("$1") ;;
  esac
  shift
done
case "$mode" in
  tour*) ((${#options[@]} == 0)) || usage "the tour takes no options, only the program does" ;;
esac

# The page's query for the options: --name is name, --name=value is
# name=value, the name and value URL-encoded.
encode() {
  local LC_ALL=C text=$1 out="" c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case "$c" in
      [A-Za-z0-9._~=-]) out+=$c ;;
      *) out+=$(printf '%%%02X' "'$c") ;;
    esac
  done
  printf '%s' "$out"
}
query=""
if [ "$mode" = web ]; then
  for word in "${options[@]}"; do
    case "$word" in
      --?*) query+="${query:+&}$(encode "${word#--}")" ;;
      *) usage "the page's query holds long options only (--name or --name=value), not '$word'" ;;
    esac
  done
  query=${query:+?$query}
fi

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
  exec node tools/web/serve.mjs build/web/app "${ORVEXA_WEB_PORT:-8000}" "$query"
fi

cmake --preset default >/dev/null

if [ "$mode" = run ]; then
  # With options the program is started whatever the display: some need
  # none (--help), and without one it says why it has no window.
  if ((${#options[@]} > 0)) || { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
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
