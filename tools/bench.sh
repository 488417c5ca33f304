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

# With no display, each window benchmark runs on a private X server of its
# own, the one the tests start (bench/on_xvfb.cpp).
on_display=()
if [ -z "${DISPLAY:-}" ]; then
  on_display=("$bench/orvexa_on_xvfb")
  where="a private Xvfb display"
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
"${on_display[@]}" "$bench/orvexa_window_bench" frames

echo
echo "== start-up, full-screen toggle and memory"
"${on_display[@]}" "$bench/orvexa_startup_bench" build/default/app/orvexa "$bench/orvexa_bare_window" \
  "$bench/orvexa_window_bench" "$bench/orvexa_first_swap.so"

web_bench
