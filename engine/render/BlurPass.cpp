// BlurPass: copy, shrink, two Gaussian passes per direction at quarter size, blend back.
#include "engine/render/BlurPass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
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

const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float uAmount;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uTex, vUv).rgb, uAmount);
}
)";

struct Target {
    GLuint fbo = 0, tex = 0;
    int w = 0, h = 0;

    void Make(int width, int height) {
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

}  // namespace

struct BlurPass::Impl {
    GLuint blurProgram = 0, compositeProgram = 0, vao = 0;
    GLint blurTex = -1, blurStep = -1, compositeTex = -1, compositeAmount = -1;
    // full: the frame resolved; half and quarter: shrunk copies; a, b: the blur's ping-pong.
    Target full, half, a, b;
    int width = 0, height = 0;

    void Resize(int w, int h) {
        if (w == width && h == height && full.fbo) return;
        width = w;
        height = h;
        full.Make(w, h);
        half.Make(std::max(1, w / 2), std::max(1, h / 2));
        a.Make(std::max(1, w / 4), std::max(1, h / 4));
        b.Make(std::max(1, w / 4), std::max(1, h / 4));
    }

    void Blit(GLuint from, int fw, int fh, GLuint to, int tw, int th, GLenum filter) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, fw, fh, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, filter);
    }

    void BlurInto(Target& to, const Target& from, float dx, float dy) {
        glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
        glViewport(0, 0, to.w, to.h);
        glBindTexture(GL_TEXTURE_2D, from.tex);
        glUniform2f(blurStep, dx / float(from.w), dy / float(from.h));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
};

BlurPass::BlurPass() : impl(std::make_unique<Impl>()) {
    Impl& i = *impl;
    std::string error;
    i.blurProgram = internal::LinkGlProgram(kVertex, kBlurFragment, &error);
    if (i.blurProgram)
        i.compositeProgram = internal::LinkGlProgram(kVertex, kCompositeFragment, &error);
    if (!i.compositeProgram) Log::Warning("OpenGL: no blur (" + error + ")");
    i.blurTex = glGetUniformLocation(i.blurProgram, "uTex");
    i.blurStep = glGetUniformLocation(i.blurProgram, "uStep");
    i.compositeTex = glGetUniformLocation(i.compositeProgram, "uTex");
    i.compositeAmount = glGetUniformLocation(i.compositeProgram, "uAmount");
    glGenVertexArrays(1, &i.vao);
}

BlurPass::~BlurPass() {
    Impl& i = *impl;
    i.full.Release();
    i.half.Release();
    i.a.Release();
    i.b.Release();
    glDeleteVertexArrays(1, &i.vao);
    glDeleteProgram(i.blurProgram);
    glDeleteProgram(i.compositeProgram);
}

void BlurPass::Apply(unsigned target, int width, int height, float amount) {
    Impl& i = *impl;
    if (!i.blurProgram || !i.compositeProgram || width < 4 || height < 4 || !(amount > 0)) return;
    amount = std::min(amount, 1.0f);
    i.Resize(width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // A multisampled frame resolves only at its own size; the shrinking follows.
    i.Blit(target, width, height, i.full.fbo, width, height, GL_NEAREST);
    i.Blit(i.full.fbo, width, height, i.half.fbo, i.half.w, i.half.h, GL_LINEAR);
    i.Blit(i.half.fbo, i.half.w, i.half.h, i.a.fbo, i.a.w, i.a.h, GL_LINEAR);

    glBindVertexArray(i.vao);
    glUseProgram(i.blurProgram);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(i.blurTex, 0);
    // The spread grows with the amount, so the blur fades in as well as blends in.
    const float spread = 0.35f + 0.65f * amount;
    for (int pass = 0; pass < 2; ++pass) {
        i.BlurInto(i.b, i.a, spread, 0);
        i.BlurInto(i.a, i.b, 0, spread);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glUseProgram(i.compositeProgram);
    glBindTexture(GL_TEXTURE_2D, i.a.tex);
    glUniform1i(i.compositeTex, 0);
    glUniform1f(i.compositeAmount, amount);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
