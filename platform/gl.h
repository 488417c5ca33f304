// OpenGL and GLU, after the Windows header that gl.h needs on Windows.
#pragma once

#include "platform/win32.h"

#include <GL/gl.h>
#include <GL/glu.h>
