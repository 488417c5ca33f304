// The OpenGL 1.1 calls the program makes, as gl11/ provides them on
// OpenGL ES 2 (WebGL in the browser): the types, the constants it passes and
// one declaration per call of platform/gl_calls.h, plus the three calls the
// glyph lists are compiled with. Nothing else is declared, so a call or a
// value the program does not make fails to build rather than to draw.
#pragma once

typedef unsigned int GLenum;
typedef unsigned int GLbitfield;
typedef unsigned int GLuint;
typedef int GLint;
typedef int GLsizei;
typedef unsigned char GLubyte;
typedef float GLfloat;
typedef float GLclampf;
typedef double GLdouble;
typedef void GLvoid;

// Primitives.
#define GL_LINES 0x0001
#define GL_POLYGON 0x0009

// The one type of glCallLists' names.
#define GL_UNSIGNED_BYTE 0x1401

// The one buffer glClear clears, and the one attribute group pushed.
#define GL_COLOR_BUFFER_BIT 0x00004000
#define GL_LIST_BIT 0x00020000

#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701
#define GL_SMOOTH 0x1D01
#define GL_COMPILE 0x1300

// The errors gl11 records, as OpenGL names them.
#define GL_NO_ERROR 0
#define GL_INVALID_ENUM 0x0500
#define GL_INVALID_VALUE 0x0501
#define GL_INVALID_OPERATION 0x0502
#define GL_STACK_OVERFLOW 0x0503
#define GL_STACK_UNDERFLOW 0x0504

extern "C" {
#define ORVEXA_GL(name, parameters, arguments) void name parameters;
#include "platform/gl_calls.h"
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists);
GLuint glGenLists(GLsizei range);

// Glyph lists.
void glNewList(GLuint list, GLenum mode);
void glEndList(void);
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
              GLfloat ymove, const GLubyte* bitmap);
}
