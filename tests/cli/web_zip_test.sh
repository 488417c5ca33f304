#!/usr/bin/env bash
# The web page's zip: cpack makes orvexa-VERSION-web.zip of exactly the
# page and its script (the WebAssembly inside it), the same bytes the build
# made, at the top level, so that unpacked anywhere a static server serves it
# and a browser opens it from disk (the browser tests open it so).
#   web_zip_test.sh WEB-BUILD-DIR VERSION
build=$1
version=$2
if [ ! -f "$build/CPackConfig.cmake" ] || [ ! -f "$build/compat/web/orvexa.js" ]; then
  echo "no web build in $build (cmake --preset web && cmake --build --preset web)"
  # Skipped in a plain test run; the test command builds it and asks.
  [ -n "${ORVEXA_WEB_TESTS:-}" ] && exit 1
  exit 77
fi
source "$(dirname "$0")/checks.sh"

(cd "$work" && cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) ||
  fail "cpack -G ZIP failed"
zip=$work/out/orvexa-$version-web.zip
if [ ! -f "$zip" ]; then
  fail "no orvexa-$version-web.zip"
else
  listing=$(/usr/bin/python3 - "$zip" "$work/site" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    z.extractall(sys.argv[2])
    print("\n".join(sorted(z.namelist())))
PY
)
  [ "$listing" = $'index.html\norvexa.js' ] ||
    fail "the zip holds $(tr '\n' ' ' <<<"$listing")instead of index.html orvexa.js"
  for file in index.html orvexa.js; do
    cmp -s "$work/site/$file" "$build/compat/web/$file" || fail "$file differs from the build's"
  done
fi
finish "the web zip"
