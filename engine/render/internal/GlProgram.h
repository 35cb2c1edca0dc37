// GlProgram: compiling and linking the OpenGL backend's shader programs.
#pragma once

#include <string>

namespace engine::internal {

// Compiles `vertex` and `fragment` (GLSL sources) and links them into a program; needs a
// current context. Returns the program's name, or 0 with the driver's log in *error (may be
// null) when either stage fails; the shader objects never outlive the call.
unsigned LinkGlProgram(const char* vertex, const char* fragment, std::string* error);

}  // namespace engine::internal
