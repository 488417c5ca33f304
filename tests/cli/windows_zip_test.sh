#!/usr/bin/env bash
# The Windows zip: cpack makes orvexa-VERSION-windows-x64.zip of exactly the
# program, its licence and a short README at the top level; the two texts
# have Windows' line endings (every line ends CR LF, no lone LF or CR), the
# licence is LICENSE's own text, the README says what a person needs, and
# the exe's version resource carries the project's version.
#   windows_zip_test.sh WINDOWS-BUILD-DIR VERSION
build=$1
version=$2
if [ ! -f "$build/CPackConfig.cmake" ] || [ ! -f "$build/orvexa.exe" ]; then
  echo "no Windows build in $build (cmake --preset windows && cmake --build --preset windows)"
  exit 77
fi
source "$(dirname "$0")/checks.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

dir=$work/unpacked
if packed_zip "$build" "orvexa-$version-windows-x64.zip" "$dir"; then
  want=$'LICENSE.txt\nREADME.txt\norvexa-axes.cmd\norvexa-challenge.cmd\norvexa-frame.cmd\norvexa-lesson.cmd\norvexa.exe'
  [ "$listing" = "$want" ] ||
    fail "the zip holds $(tr '\n' ' ' <<<"$listing")instead of $(tr '\n' ' ' <<<"$want")"
  [ "$(head -c 2 "$dir/orvexa.exe" 2>/dev/null)" = MZ ] || fail "orvexa.exe is not a Windows program"
  # Its version resource, as Explorer's Details show it: the numbers
  # (major.minor.patch.0, file and product) and the two texts, each the
  # project's version.
  if [ -f "$dir/orvexa.exe" ]; then
    said=$(/usr/bin/python3 - "$dir/orvexa.exe" <<'PY'
import re, struct, sys
data = open(sys.argv[1], "rb").read()
fixed = data.find(struct.pack("<I", 0xFEEF04BD))
if fixed >= 0:
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, fixed + 8)
    for ms, ls in ((file_ms, file_ls), (product_ms, product_ls)):
        print("%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF))
for key in ("FileVersion", "ProductVersion"):
    found = re.search(key.encode("utf-16-le") + rb"(?:\0\0)+((?:[^\0]\0)+)\0\0", data)
    print(found.group(1).decode("utf-16-le") if found else "none")
PY
)
    want="$version.0"$'\n'"$version.0"$'\n'"$version"$'\n'"$version"
    [ "$said" = "$want" ] ||
      fail "orvexa.exe's version resource says $(tr '\n' ' ' <<<"$said")instead of $version"
  fi

  for text in LICENSE.txt README.txt orvexa-axes.cmd orvexa-challenge.cmd orvexa-frame.cmd \
    orvexa-lesson.cmd; do
    [ -f "$dir/$text" ] || continue
    # Every LF has its CR before it, there is no CR elsewhere, and the last
    # line ends too.
    lone_lf=$(grep -c $'[^\r]$\\|^$' "$dir/$text")
    crs=$(tr -cd '\r' <"$dir/$text" | wc -c)
    lines=$(tr -cd '\n' <"$dir/$text" | wc -c)
    [ "$lone_lf" -eq 0 ] || fail "$text: $lone_lf lines end in LF alone"
    [ "$crs" -eq "$lines" ] || fail "$text: $crs CRs for $lines lines"
    [ "$(tail -c 2 "$dir/$text" | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
      fail "$text does not end with CR LF"
  done
  if [ -f "$dir/LICENSE.txt" ] && ! cmp -s <(tr -d '\r' <"$dir/LICENSE.txt") "$source_dir/LICENSE"; then
    fail "LICENSE.txt is not LICENSE's text"
  fi

  # Each launcher starts orvexa.exe from its own folder with its option
  # (and whatever more it is given), leaving no console window waiting.
  for option in axes challenge frame lesson; do
    launcher=$(tr -d '\r' <"$dir/orvexa-$option.cmd" 2>/dev/null | grep -v '^@rem ')
    [ "$launcher" = "@start \"\" \"%~dp0orvexa.exe\" --$option %*" ] ||
      fail "orvexa-$option.cmd runs '$launcher'"
  done

  # What it is, the keys, the options and their launchers, that nothing
  # needs installing, and where the licence is.
  readme=$(tr -d '\r' <"$dir/README.txt" 2>/dev/null)
  for words in "Orvexa $version" "teaching program" "needs nothing installed" "Left, Right" \
    "Up, Down" "End, Page Down" "Ctrl" "F1" "Esc" "MIT" "LICENSE.txt" "orvexa-frame.cmd" \
    "orvexa-challenge.cmd" "orvexa-axes.cmd" "orvexa-lesson.cmd" "--target" "--keys" "Backspace" \
    "orvexa.exe --help" "status 2"; do
    grep -qF -- "$words" <<<"$readme" || fail "README.txt does not say '$words'"
  done
fi
finish "the Windows zip"
