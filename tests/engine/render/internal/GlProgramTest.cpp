// Shader programs: a sound pair links, and a broken stage gives no program and the driver's log.
#define GL_GLEXT_PROTOTYPES
#include "engine/render/internal/GlProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Window.h"

namespace engine::internal {
namespace {

const char* kVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
const char* kFragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

TEST(GlProgramTest, LinksSoundShadersAndReportsBrokenOnes) {
    // The variable has to be set before Window::Create, since SDL picks its video driver when it
    // starts up. The last argument of 1 replaces a value already in the environment.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    std::string error;
    auto window = Window::Create(o, &error);
    // A machine without OpenGL skips the test rather than failing it; the GL calls below need a
    // current context.
    if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;

    unsigned program = LinkGlProgram(kVertex, kFragment, &error);
    EXPECT_NE(program, 0u) << error;
    // glDeleteProgram ignores 0, so this line does no harm when the link above has failed.
    glDeleteProgram(program);

    struct Case {
        const char* vertex;
        const char* fragment;
        const char* message;
    } cases[] = {
        {"#version 330 core\nvoid main() { gl_Position = nope; }\n", kFragment,
         "shader compile failed: "},
        {kVertex, "#version 330 core\nout vec4 c;\nvoid main() { c = 1 +; }\n",
         "shader compile failed: "},
        // Each stage compiles alone; linking finds that main() is missing from the fragment one.
        {kVertex, "#version 330 core\nout vec4 c;\nvoid f() { c = vec4(1.0); }\n",
         "shader link failed: "},
    };
    for (const Case& c : cases) {
        // Cleared so that text from the case before cannot satisfy the prefix check.
        error.clear();
        EXPECT_EQ(LinkGlProgram(c.vertex, c.fragment, &error), 0u) << c.message;
        // rfind with position 0 can match only at the start, which makes this a prefix test; the
        // driver's own wording after it varies.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(LinkGlProgram(c.vertex, c.fragment, nullptr), 0u) << "no log wanted";
    }
}

}  // namespace
}  // namespace engine::internal
