// GlProgram: shader compile and link with the driver's log kept on failure.
#include "engine/render/internal/GlProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine::internal {
namespace {

using GetIv = void (*)(GLuint, GLenum, GLint*);
using GetLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// True when `object` reached `status`; else its log goes to *error after `what`.
bool Succeeded(GLuint object, GLenum status, GetIv getIv, GetLog getLog, const char* what,
               std::string* error) {
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return true;
    // Zero-filled, so the text is an empty string if the driver writes nothing; a log longer than
    // 1023 characters is cut.
    char log[1024] = {};
    getLog(object, sizeof log, nullptr, log);
    if (error) *error = std::string(what) + log;
    return false;
}

// On failure the shader is already deleted and 0 comes back, so a caller owns only a nonzero
// result.
GLuint Compile(GLenum type, const char* src, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    if (Succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                  "shader compile failed: ", error))
        return s;
    glDeleteShader(s);
    return 0;
}

}  // namespace

unsigned LinkGlProgram(const char* vertex, const char* fragment, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!f) {
        // The vertex shader has compiled by now, and this is its only release on this path.
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go when the program does, so dropping
    // them before the link check leaves the result readable.
    glDeleteShader(v);
    glDeleteShader(f);
    if (Succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                  "shader link failed: ", error))
        return p;
    // Succeeded has already copied the log, which goes away with the program.
    glDeleteProgram(p);
    return 0;
}

}  // namespace engine::internal
