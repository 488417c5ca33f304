#!/usr/bin/env bash
# The web page's zip: cpack makes orvexa-VERSION-web.zip of exactly the
# page and its script (the WebAssembly inside it), the same bytes the build
# made, at the top level, so that unpacked anywhere a static server serves it
# and a browser opens it from disk (the browser tests open it so).
#   web_zip_test.sh WEB-BUILD-DIR VERSION
build=$1
version=$2
if [ ! -f "$build/CPackConfig.cmake" ] || [ ! -f "$build/app/orvexa.js" ]; then
  echo "no web build in $build (cmake --preset web && cmake --build --preset web)"
  # Skipped in a plain test run; the test command builds it and asks.
  [ -n "${ORVEXA_WEB_TESTS:-}" ] && exit 1
  exit 77
fi
source "$(dirname "$0")/checks.sh"

if packed_zip "$build" "orvexa-$version-web.zip" "$work/site"; then
  [ "$listing" = $'index.html\norvexa.js' ] ||
    fail "the zip holds $(tr '\n' ' ' <<<"$listing")instead of index.html orvexa.js"
  for file in index.html orvexa.js; do
    cmp -s "$work/site/$file" "$build/app/$file" || fail "$file differs from the build's"
  done
fi
finish "the web zip"
