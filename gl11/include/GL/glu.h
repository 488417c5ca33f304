// GLU as far as the program uses it: gluPerspective, declared with the GL
// calls (it is in the same call list).
#pragma once

#include <GL/gl.h>
