// Compiling and linking a GL shader program from its two sources, shared by every GL drawer.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace vantor {

// The linked program, or 0 after a one-line log message naming `what` and the driver's reason.
// Sources are written once, without a #version line, in the common ground of GLSL 3.30 and GLSL
// ES 3.00 (explicit attribute locations, default precisions); the line the current context
// speaks is put in front: "#version 330 core" on OpenGL, "#version 300 es" on OpenGL ES.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what);

}  // namespace vantor
