#!/usr/bin/env bash
# What cmake --install puts in place besides the program: the manual page
# reads cleanly with man -l and has every section, the desktop entry
# validates and offers the frame readout as its second action, the icon's
# axes have the program's colours, and the licence and changelog sit where
# Debian wants them; and the Debian package itself passes lintian.
#   install_test.sh BUILD-DIR VERSION [hardened|unhardened]
# hardened (the default): lintian must find no hardening tag either.
build=$1
version=$2
hardening=${3:-hardened}
source "$(dirname "$0")/checks.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

page=$prefix/share/man/man6/orvexa.6.gz
if [ ! -f "$page" ]; then
  fail "no manual page at share/man/man6/orvexa.6.gz"
else
  text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$prefix/man.err")
  [ -s "$prefix/man.err" ] && fail "man -l warns: $(cat "$prefix/man.err")"
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
    grep -qx "$heading" <<<"$text" || fail "the manual page has no $heading section"
  done
  for word in "--frame" "-h, --help" "--version" "Try 'orvexa --help' for more information." \
    "Page Down" "Ctrl" "F1" "orvexa.desktop"; do
    grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
  done
fi

entry=$prefix/share/applications/orvexa.desktop
if [ ! -f "$entry" ]; then
  fail "no desktop entry at share/applications/orvexa.desktop"
else
  # Clean of hints too: two main categories, say, list the program twice.
  validated=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry"
  [ -n "$validated" ] && fail "desktop-file-validate: $(tr '\n' ';' <<<"$validated")"
  grep -qx "Actions=frame-readout;" "$entry" || fail "the entry lists no frame-readout action"
  # The action's own group: its name and the command it runs.
  action=$(sed -n '/^\[Desktop Action frame-readout\]$/,/^\[/p' "$entry")
  grep -qx "Name=Show the frame readout" <<<"$action" || fail "the action is not named"
  grep -qx "Exec=orvexa --frame" <<<"$action" || fail "the action does not run orvexa --frame"
fi

# What software centres list: AppStream metadata valid by appstreamcli
# (offline: it fetches no screenshot), launching the installed desktop entry,
# with every key of the manual page in its description, and pictures from
# the source tree's docs/screenshots, at https addresses.
metainfo=$prefix/share/metainfo/invalid.tamsworth.orvexa.metainfo.xml
if [ ! -f "$metainfo" ]; then
  fail "no share/metainfo/invalid.tamsworth.orvexa.metainfo.xml"
else
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream" 2>&1 ||
    fail "appstreamcli validate: $(tr '\n' ';' <<<"$(cat "$work/appstream")")"
  listed=$(/usr/bin/python3 - "$metainfo" "$source_dir" <<'PY' 2>&1
import os, re, sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
launch = root.findtext("launchable[@type='desktop-id']")
if launch != "orvexa.desktop":
    print(f"it launches {launch!r}, not orvexa.desktop")
described = " ".join(" ".join(e.itertext()) for e in root.find("description"))
for key in ["Up, Down", "Left, Right", "End, Page Down", "Ctrl", "Enter", "Esc", "F1"]:
    if key not in described:
        print(f"its description does not name the keys {key}")
images = [e.text.strip() for e in root.iter("image")]
if not images:
    print("it has no screenshot")
for url in images:
    found = re.fullmatch(r"https://[^/]+/.*?/?(docs/screenshots/[^/]+/[^/]+\.png)", url)
    if not found:
        print(f"the screenshot {url} is no https address of a docs/screenshots picture")
    elif not os.path.isfile(os.path.join(sys.argv[2], found.group(1))):
        print(f"the screenshot {url} names {found.group(1)}, which the tree does not hold")
PY
)
  [ -n "$listed" ] && fail "the AppStream metadata: $(tr '\n' ';' <<<"$listed")"
fi

# The icon's axes as the program draws them: x away from the viewer (so up
# the picture, seen from above) in blue, y to the right in green, z up in
# red. Each axis is a line from the origin; SVG's y grows downward.
icon=$prefix/share/icons/hicolor/scalable/apps/orvexa.svg
axes=$(/usr/bin/python3 - "$icon" <<'PY' 2>&1
import re, sys
import xml.etree.ElementTree as ET
want = {  # axis: (the channel that leads, the direction on the picture)
    "x-axis": (2, lambda dx, dy: dy < 0 and abs(dx) > 0),
    "y-axis": (1, lambda dx, dy: dx > 0 and dy == 0),
    "z-axis": (0, lambda dx, dy: dx == 0 and dy < 0),
}
paths = {e.get("id"): e for e in ET.parse(sys.argv[1]).iter() if e.get("id") in want}
for name, (channel, direction) in want.items():
    if name not in paths:
        print(f"no {name}")
        continue
    rgb = bytes.fromhex(paths[name].get("stroke", "#000000")[1:])
    if max(range(3), key=lambda c: rgb[c]) != channel or sorted(rgb)[1] * 1.5 > rgb[channel]:
        print(f"{name} is {paths[name].get('stroke')}, not {'red green blue'.split()[channel]}")
    x0, y0, x1, y1 = map(float, re.findall(r"-?[\d.]+", paths[name].get("d")))
    if not direction(x1 - x0, y1 - y0):
        print(f"{name} runs from ({x0:g}, {y0:g}) to ({x1:g}, {y1:g})")
PY
)
[ -n "$axes" ] && fail "the icon: $(tr '\n' ';' <<<"$axes")"

# The licence in Debian's machine-readable format: LICENSE's copyright line
# and its permission text, unindented, word for word.
copyright=$prefix/share/doc/orvexa/copyright
if [ ! -f "$copyright" ]; then
  fail "no share/doc/orvexa/copyright"
else
  [ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file's first line is not the format's: $(head -1 "$copyright")"
  for field in "Files: *" "Copyright: 2026 The Orvexa developers" "License: Expat"; do
    grep -qxF "$field" "$copyright" || fail "the copyright file has no '$field'"
  done
  # The text under the last License line: the stand-alone licence paragraph.
  text=$(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
    "$copyright" | sed -e 's/^ \.$//' -e 's/^ //')
  [ "$text" = "$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE")" ] ||
    fail "the copyright file's licence text is not LICENSE's"
fi

# The changelog: gzip -9n (best compression, no name, no time stamp, so every
# build gives the same bytes), a Debian changelog of this version.
changelog=$prefix/share/doc/orvexa/changelog.gz
if [ ! -f "$changelog" ]; then
  fail "no share/doc/orvexa/changelog.gz"
else
  # The header: magic, method 8, flags (FNAME is 0x08), a four-byte time and
  # the extra flags (2: the slowest, best compression).
  read -r -a header <<<"$(od -An -tu1 -N9 "$changelog")"
  [ "${header[*]:0:3}" = "31 139 8" ] || fail "changelog.gz is not gzip: ${header[*]}"
  (((header[3] & 8) == 0)) || fail "changelog.gz carries a file name"
  [ "${header[*]:4:4}" = "0 0 0 0" ] || fail "changelog.gz carries a time stamp: ${header[*]:4:4}"
  [ "${header[8]}" = 2 ] || fail "changelog.gz was not made with -9 (extra flags ${header[8]})"
  gzip -dc "$changelog" >"$work/changelog"
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)" = "$version" ] ||
    fail "the changelog's version is not $version: $(head -1 "$work/changelog")"
fi

# The package as apt would install it: lintian, pedantic, finds no error and
# no hardening tag (each hardening flag missing from the program is one:
# hardening-no-bindnow, hardening-no-fortify-functions, ...). Its other
# warnings and notes are printed; they do not fail the test.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
  fail "cpack -G DEB failed: $(tail -5 "$work/cpack.log")"
deb=$work/deb/orvexa_${version}_amd64.deb
if ! command -v lintian >/dev/null; then
  fail "lintian is not installed (tools/deps.sh installs it)"
elif [ ! -f "$deb" ]; then
  fail "no $(basename "$deb") from cpack"
else
  lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>"$work/lintian.err"
  grep -q '^E: ' "$work/lintian" && fail "lintian: $(grep '^E: ' "$work/lintian" | tr '\n' ';')"
  if [ "$hardening" = hardened ]; then
    grep -q '^.: orvexa: hardening-' "$work/lintian" &&
      fail "lintian: $(grep '^.: orvexa: hardening-' "$work/lintian" | tr '\n' ';')"
  else
    echo "not checked: the hardening of a build without the flags ($hardening)"
  fi
  grep -v -e '^E: ' -e '^.: orvexa: hardening-' "$work/lintian" | sed 's/^/lintian: /'
  # lintian itself failing is no pass either.
  grep -qvE '^(running with root privileges|$)' "$work/lintian.err" &&
    fail "lintian: $(cat "$work/lintian.err")"
  dpkg-deb -c "$deb" >"$work/contents"
  grep -q ' ./usr/share/doc/orvexa/copyright$' "$work/contents" ||
    fail "the package holds no /usr/share/doc/orvexa/copyright"
fi

finish "installed files"
