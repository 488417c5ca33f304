// The Windows API as far as this program uses it, for systems that are not
// Windows. Values are those of the public API documentation.
#pragma once

#include "compat/win_types.h"
#include "compat/win_user.h"
#include "compat/win_gdi.h"

extern "C" {
#define ORVEXA_WIN(result, name, parameters, arguments, failure) result WINAPI name parameters;
#include "compat/win_calls.h"
}
