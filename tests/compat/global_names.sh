#!/bin/sh
# Fails where a compat library defines a global name that is not a Windows
# call (compat/win_calls.h) or one of the GL list calls glyph_runs.cpp takes
# over from libGL: everything else compat defines belongs in namespace compat,
# so that nothing of it can clash with a name of the program it is linked into.
#   global_names.sh NM WIN_CALLS_H LIBRARY...
nm=$1
calls=$2
shift 2
allowed=$(sed -n 's/^ORVEXA_WIN\(_NEVER_FAILS\)\{0,1\}([^,]*, *\([A-Za-z0-9_]*\),.*/\2/p' "$calls")
[ -n "$allowed" ] || { echo "no Windows calls read from $calls"; exit 1; }
allowed="$allowed glCallLists glDeleteLists glNewList"
status=0
for library in "$@"; do
    # Defined external names, as the linker sees them: compat's, the standard
    # library's template instances and their guards and type data are
    # mangled under compat (6compat) or std (St, Sa, Sb, ...); the C++
    # runtime's references, placement new and delete and the sanitizers'
    # markers are not compat's names.
    stray=$("$nm" -g --defined-only "$library" | awk 'NF >= 3 && $2 ~ /^[TDBRVW]$/ { print $3 }' |
        grep -Ev '^_Z(T[IVS]|GV|TH|TW)?Z?N?[KVr]*(6compat|S[tabsiod]|9__gnu_cxx)|^_Z(nw|na|dl|da)|^DW\.ref\.|^__odr_asan|^__asan|^__sancov' |
        grep -vxF "$(printf '%s\n' $allowed)" | sort -u)
    if [ -n "$stray" ]; then
        printf '%s: global names outside namespace compat:\n%s\n' "$library" "$stray"
        status=1
    fi
done
exit $status
