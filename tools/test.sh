#!/usr/bin/env bash
# Builds and runs every test: natively (unit and end-to-end), the unit tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# Windows build of orvexa.exe (which the end-to-end tests run under Wine),
# and the web page (which they open in headless Chromium).
# Among the native tests, the install check (tests/cli/install_check.py):
# what traced sessions open must come from the packages tools/deps.sh
# installs, and what the installed Debian package opens from its own
# dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh --browser-driver

jobs=$(nproc)

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

# The web page, which the browser end-to-end tests open in headless
# Chromium (their driver is installed by deps.sh, as package-lock.json pins).
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
export ORVEXA_WEB_TESTS=1 # a missing page fails the browser tests here

cmake --preset default -DORVEXA_REQUIRE_TESTS=ON >/dev/null
cmake --build --preset default -j "$jobs"

cmake --preset asan -DORVEXA_REQUIRE_TESTS=ON >/dev/null
cmake --build --preset asan -j "$jobs"

# The install check of the Debian package installs it system-wide: asked
# for here, skipped by a plain ctest run.
export ORVEXA_PACKAGE_CHECK=1

status=0
echo "== unit tests under ASan/UBSan"
ctest --preset asan -j "$jobs" || status=1
echo "== all tests, native build"
ctest --preset default -j "$jobs" || status=1
exit $status
