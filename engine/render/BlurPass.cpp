// BlurPass: shrink to a quarter (resolving a multisampled frame on the way), two Gaussian
// passes per direction there, then one pass that writes sharp and blurred mixed by the amount.
// A multisampled frame is read as a texture, so no framebuffer blit is needed: software
// rasterisers build a blit's code anew in every process, which the first frame would pay for.
#include "engine/render/BlurPass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/internal/GlProgram.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle over the whole screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// SAMPLES is defined before this text: 0 reads a plain texture, else a multisample one.
const char* kShrinkFragment = R"(
#if SAMPLES > 0
uniform sampler2DMS uTex;
#else
uniform sampler2D uTex;
uniform vec2 uTexel;  // one source texel in texture coordinates
#endif
out vec4 fragColor;
void main() {
    // Each quarter-size pixel is the mean of its 4 x 4 block of the frame (and its samples).
    ivec2 base = ivec2(gl_FragCoord.xy) * 4;
    vec3 sum = vec3(0.0);
#if SAMPLES > 0
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int s = 0; s < SAMPLES; ++s) sum += texelFetch(uTex, base + ivec2(x, y), s).rgb;
    fragColor = vec4(sum / float(16 * SAMPLES), 1.0);
#else
    // A bilinear tap on the corner four texels share is their mean.
    for (int y = 1; y < 4; y += 2)
        for (int x = 1; x < 4; x += 2) sum += texture(uTex, (vec2(base) + vec2(x, y)) * uTexel).rgb;
    fragColor = vec4(sum * 0.25, 1.0);
#endif
}
)";

// Nine taps with linear filtering reach 17 texels; weights of a Gaussian of sigma about 4.
const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    const float w[5] = float[](0.1585, 0.2717, 0.1358, 0.0428, 0.0085);
    const float o[5] = float[](0.0, 1.4545, 3.3941, 5.3347, 7.2758);
    vec3 sum = texture(uTex, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uTex, vUv + uStep * o[i]).rgb * w[i];
        sum += texture(uTex, vUv - uStep * o[i]).rgb * w[i];
    }
    fragColor = vec4(sum / (w[0] + 2.0 * (w[1] + w[2] + w[3] + w[4])), 1.0);
}
)";

// MIX and SAMPLES are defined before this text. Without MIX the blurred image alone is written
// (the amount is 1); with it the sharp frame is read at the same pixel (SAMPLES > 0: its
// samples averaged, as a resolve does).
const char* kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uBlurred;
uniform float uAmount;
#if MIX && SAMPLES > 0
uniform sampler2DMS uSharp;
#elif MIX
uniform sampler2D uSharp;
#endif
out vec4 fragColor;
void main() {
    vec3 color = texture(uBlurred, vUv).rgb;
#if MIX
    ivec2 p = ivec2(gl_FragCoord.xy);
#if SAMPLES > 0
    vec3 sharp = vec3(0.0);
    for (int s = 0; s < SAMPLES; ++s) sharp += texelFetch(uSharp, p, s).rgb;
    sharp /= float(SAMPLES);
#else
    vec3 sharp = texelFetch(uSharp, p, 0).rgb;
#endif
    color = mix(sharp, color, uAmount);
#endif
    fragColor = vec4(color, 1.0);
}
)";

struct Target {
    GLuint fbo = 0, tex = 0;
    int w = 0, h = 0;

    void Make(int width, int height) {
        if (fbo && w == width && h == height) return;
        Release();
        w = width;
        h = height;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (tex) glDeleteTextures(1, &tex);
        fbo = tex = 0;
        w = h = 0;
    }
};

struct Program {
    GLuint program = 0;
    GLint texel = -1, step = -1, amount = -1;
};

// Which program: the shrink or the composite, for a sample count (and the composite's mix).
enum class Kind { Shrink, Composite, CompositeMix };

}  // namespace

struct BlurPass::Impl {
    Program blur;
    std::map<std::pair<Kind, int>, Program> programs;  // made on first use
    bool failed = false;                               // a program did not build: no blur
    GLuint vao = 0;
    // full: a copy of a single-sample frame; a, b: the quarter-size ping-pong.
    Target full, a, b;

    Program Make(const std::string& fragment) {
        std::string error;
        Program p;
        p.program = internal::LinkGlProgram(kVertex, fragment.c_str(), &error);
        if (!p.program) {
            if (!failed) Log::Warning("OpenGL: no blur (" + error + ")");
            failed = true;
            return p;
        }
        glUseProgram(p.program);
        // Units: the image read (0) and, for the composite's mix, the sharp frame (1).
        glUniform1i(glGetUniformLocation(p.program, "uTex"), 0);
        glUniform1i(glGetUniformLocation(p.program, "uBlurred"), 0);
        glUniform1i(glGetUniformLocation(p.program, "uSharp"), 1);
        p.texel = glGetUniformLocation(p.program, "uTexel");
        p.step = glGetUniformLocation(p.program, "uStep");
        p.amount = glGetUniformLocation(p.program, "uAmount");
        return p;
    }

    const Program& Get(Kind kind, int samples) {
        auto [it, made] = programs.try_emplace({kind, samples});
        if (made) {
            const char* body = kind == Kind::Shrink ? kShrinkFragment : kCompositeFragment;
            it->second =
                Make("#version 330 core\n#define SAMPLES " + std::to_string(samples) +
                     "\n#define MIX " + (kind == Kind::CompositeMix ? "1" : "0") + "\n" + body);
        }
        return it->second;
    }

    void BlurInto(Target& to, const Target& from, float dx, float dy) {
        glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
        glViewport(0, 0, to.w, to.h);
        glBindTexture(GL_TEXTURE_2D, from.tex);
        glUniform2f(blur.step, dx / float(from.w), dy / float(from.h));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
};

BlurPass::BlurPass() : impl(std::make_unique<Impl>()) {
    impl->blur = impl->Make(kBlurFragment);
    glGenVertexArrays(1, &impl->vao);
}

BlurPass::~BlurPass() {
    Impl& i = *impl;
    i.full.Release();
    i.a.Release();
    i.b.Release();
    glDeleteVertexArrays(1, &i.vao);
    glDeleteProgram(i.blur.program);
    for (auto& [key, p] : i.programs) glDeleteProgram(p.program);
}

bool BlurPass::Apply(const BlurSource& source, unsigned destination, int width, int height,
                     float amount) {
    Impl& i = *impl;
    if (i.failed || width < 4 || height < 4 || !(amount > 0)) return false;
    amount = std::min(amount, 1.0f);
    const bool multisampled = source.multisampleTexture && source.samples > 0;
    const int samples = multisampled ? source.samples : 0;
    const Kind kind = amount < 1.0f ? Kind::CompositeMix : Kind::Composite;
    const Program& shrink = i.Get(Kind::Shrink, samples);
    const Program& composite = i.Get(kind, samples);
    if (i.failed) return false;

    i.a.Make(width / 4, height / 4);
    i.b.Make(width / 4, height / 4);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(i.vao);
    glActiveTexture(GL_TEXTURE0);
    // The frame to read: a multisample texture as it is, else a copy (the source may be the
    // window's buffer, which no shader can read, and is where the result goes).
    const GLenum frameTarget = multisampled ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
    GLuint frame = source.multisampleTexture;
    if (!multisampled) {
        i.full.Make(width, height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, i.full.fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        frame = i.full.tex;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, i.a.fbo);
    glViewport(0, 0, i.a.w, i.a.h);
    glUseProgram(shrink.program);
    if (!multisampled) glUniform2f(shrink.texel, 1.0f / float(width), 1.0f / float(height));
    glBindTexture(frameTarget, frame);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glUseProgram(i.blur.program);
    // The spread grows with the amount, so the blur fades in as well as blends in.
    const float spread = 0.35f + 0.65f * amount;
    for (int pass = 0; pass < 2; ++pass) {
        i.BlurInto(i.b, i.a, spread, 0);
        i.BlurInto(i.a, i.b, 0, spread);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, width, height);
    glUseProgram(composite.program);
    glUniform1f(composite.amount, amount);
    glBindTexture(GL_TEXTURE_2D, i.a.tex);
    if (kind == Kind::CompositeMix) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(frameTarget, frame);
        glActiveTexture(GL_TEXTURE0);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    return true;
}

}  // namespace engine
