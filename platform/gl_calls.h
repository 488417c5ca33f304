// Every GL and GLU entry point the program calls, one line each, sorted.
// The recording GL fake is built from this list, so it cannot drift from
// what the program calls. Calls whose arguments are not plain numbers, or
// that return a value, are listed with ORVEXA_GL_SPECIAL and written by hand
// in the fake.
//
// ORVEXA_GL(name, (parameters), (arguments))
// ORVEXA_GL_SPECIAL(name)
#ifndef ORVEXA_GL_SPECIAL
#define ORVEXA_GL_SPECIAL(name)
#endif

ORVEXA_GL(glBegin, (GLenum mode), (mode))
ORVEXA_GL_SPECIAL(glCallLists)
ORVEXA_GL(glClear, (GLbitfield mask), (mask))
ORVEXA_GL(glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha),
          (red, green, blue, alpha))
ORVEXA_GL(glColor3f, (GLfloat red, GLfloat green, GLfloat blue), (red, green, blue))
ORVEXA_GL(glDeleteLists, (GLuint list, GLsizei range), (list, range))
ORVEXA_GL(glEnd, (void), ())
ORVEXA_GL_SPECIAL(glGenLists)
ORVEXA_GL(glListBase, (GLuint base), (base))
ORVEXA_GL(glLoadIdentity, (void), ())
ORVEXA_GL(glMatrixMode, (GLenum mode), (mode))
ORVEXA_GL(glPopAttrib, (void), ())
ORVEXA_GL(glPushAttrib, (GLbitfield mask), (mask))
ORVEXA_GL(glRasterPos2f, (GLfloat x, GLfloat y), (x, y))
ORVEXA_GL(glShadeModel, (GLenum mode), (mode))
ORVEXA_GL(glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
ORVEXA_GL(glVertex2f, (GLfloat x, GLfloat y), (x, y))
ORVEXA_GL(glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
ORVEXA_GL(gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),
          (fovy, aspect, zNear, zFar))

#undef ORVEXA_GL
#undef ORVEXA_GL_SPECIAL
