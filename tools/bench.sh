#!/usr/bin/env bash
# Builds and runs every benchmark and prints its ratios, each measured against
# a reference in the same run:
#   - one frame of each screen's drawing, and each rotation, against a GL that
#     does nothing (Google Benchmark);
#   - the frame rate of each screen in the real 600 x 400 window against a loop
#     that only clears and swaps;
#   - start-up to the first frame, the full-screen toggle and peak memory of
#     the native program against a bare SDL window with a GL context;
#   - the frame rate of each screen of the web page in headless Chromium
#     against a loop in the same page that only clears (WebGL) and waits for
#     the browser's next frame.
# With no display set, the window benchmarks run on a private Xvfb display.
#   bash tools/bench.sh          all of them
#   bash tools/bench.sh --web    only the web page's
set -euo pipefail
cd "$(dirname "$0")/.."

only_web=false
case "${1:-}" in
  "") ;;
  --web) only_web=true ;;
  *)
    echo "usage: bash tools/bench.sh [--web]" >&2
    exit 2
    ;;
esac

bash tools/deps.sh --browser-driver

web_bench() {
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)" --target orvexa_window_bench
  echo
  echo "== frame rate of the web page in headless Chromium"
  node bench/web/run.mjs build/web/bench
}

if $only_web; then
  web_bench
  exit 0
fi

cmake --preset default -DORVEXA_REQUIRE_TESTS=ON >/dev/null
cmake --build --preset default -j "$(nproc)" --target orvexa_benchmarks
bench=build/default/bench

xvfb_pid=""
# The server is asked to end and, after 5 s, made to: a hung one must not
# hold up the command.
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$(cat "$display_file")"
  rm -f "$display_file"
  where="a private Xvfb display ($DISPLAY)"
else
  # A real display may hold the swaps to its refresh; ask Mesa not to.
  export vblank_mode=0
  where="the display $DISPLAY"
fi

echo "== machine"
echo "nproc: $(nproc)"
echo "CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "windows on $where"

echo
echo "== drawing against a GL that does nothing (full table: $bench/draw_bench.txt)"
"$bench/orvexa_draw_bench" --benchmark_color=false >"$bench/draw_bench.txt" 2>&1
sed -n '/^One frame of drawing/,$p' "$bench/draw_bench.txt"

echo
echo "== frame rate in the real window"
"$bench/orvexa_window_bench" frames

echo
echo "== start-up, full-screen toggle and memory"
"$bench/orvexa_startup_bench" build/default/app/orvexa "$bench/orvexa_bare_window" \
  "$bench/orvexa_window_bench" "$bench/orvexa_first_swap.so"

web_bench
