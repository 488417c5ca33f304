#!/bin/sh
# Fails where a compat library defines a global name that is not a Windows
# call (compat/win_calls.h) or one of the GL list calls glyph_runs.cpp takes
# over from libGL: everything else compat defines belongs in namespace compat,
# so that nothing of it can clash with a name of the program it is linked into.
# The web side's functions written in the page's script (EM_JS) have C
# linkage by Emscripten's making and cannot be in a namespace: they are named
# Web..., and only those of their markers pass.
#   global_names.sh WIN_CALLS_H [--nm NM] LIBRARY... [--nm NM] LIBRARY...
# --nm names the nm that reads the libraries after it (the web library is
# WebAssembly). A library that is missing is the web build not made: noted,
# and a failure where the test command asks for the web tests.
calls=$1
shift
allowed=$(sed -n 's/^ORVEXA_WIN\(_NEVER_FAILS\)\{0,1\}([^,]*, *\([A-Za-z0-9_]*\),.*/\2/p' "$calls")
[ -n "$allowed" ] || { echo "no Windows calls read from $calls"; exit 1; }
allowed="$allowed glCallLists glDeleteLists glNewList"
nm=nm
status=0
while [ $# -gt 0 ]; do
    if [ "$1" = --nm ]; then
        nm=$2
        shift 2
        continue
    fi
    library=$1
    shift
    if [ ! -f "$library" ]; then
        echo "not checked: $library is not built"
        [ -n "${ORVEXA_WEB_TESTS:-}" ] && status=1
        continue
    fi
    # Defined external names, as the linker sees them: compat's, the standard
    # library's template instances and their guards and type data are
    # mangled under compat (6compat) or std (St, Sa, Sb, ...); the C++
    # runtime's references, placement new and delete and the sanitizers'
    # markers are not compat's names.
    names=$("$nm" -g --defined-only "$library") || { echo "$nm cannot read $library"; status=1; continue; }
    stray=$(printf '%s\n' "$names" | awk 'NF >= 3 && $2 ~ /^[TDBRVW]$/ { print $3 }' |
        grep -Ev '^_Z(T[IVS]|GV|TH|TW)?Z?N?[KVr]*(6compat|S[tabsiod]|9__gnu_cxx)|^_Z(nw|na|dl|da)|^DW\.ref\.|^__odr_asan|^__asan|^__sancov|^__em_js__(__asyncjs__)?Web[A-Z]' |
        grep -vxF "$(printf '%s\n' $allowed)" | sort -u)
    if [ -n "$stray" ]; then
        printf '%s: global names outside namespace compat:\n%s\n' "$library" "$stray"
        status=1
    fi
done
exit $status
