// Compiling and linking a GL shader program from its two sources, shared by every GL drawer.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace vantor {

// The linked program, or 0 after a one-line log message naming `what` and the driver's reason.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what);

}  // namespace vantor
