#!/usr/bin/env bash
# Builds and starts the native program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target orvexa
exec build/default/compat/orvexa
