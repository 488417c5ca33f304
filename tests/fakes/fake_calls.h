// What each Windows call of compat/win_calls.h does in the fake once it has
// been recorded and not scripted to fail. The openings that record the call
// and answer a scripted failure are made from the list, in fake_windows.cpp;
// these are the rest, in fake_windows.cpp and (the font calls) fake_font.cpp.
#pragma once

#include "compat/windows.h"

namespace fake {

#define ORVEXA_WIN(result, name, parameters, arguments, failure) result name parameters;
#include "compat/win_calls.h"

} // namespace fake
