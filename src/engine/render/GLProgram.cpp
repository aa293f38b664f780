/*
 * Compiles both stages, links them and hands the program to the caller, who owns it. On failure
 * the shader or program objects made so far are deleted.
 */
#include "engine/render/GLProgram.h"

#include "core/Log.h"

namespace vantor {
namespace {

GLuint Compile(GLenum type, const char* source, const std::string& what) {
    GLuint s = glCreateShader(type);
    // GL joins the two strings, which puts the version line first, where GLSL demands it.
    const char* parts[2] = {epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n", source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        Log::Error(what + " shader does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    // Checked only after both stages were compiled, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders attached to a program are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
        Log::Error(what + " shader program does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace vantor
