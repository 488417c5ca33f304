// The one header through which the program reaches the Windows API.
// On Windows it is the real API; elsewhere compat/ declares the same calls
// and implements them on SDL2, FreeType and fontconfig.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "compat/windows.h"
#endif
