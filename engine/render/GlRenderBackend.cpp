// OpenGL 3.3 core backend: lit meshes, billboard particles, the UI's ImGui draw data. A frame
// is drawn straight into the window's buffer, or into a multisampled framebuffer resolved once
// into the window's; the offscreen copy kept for reading back is made only when asked for. A
// blurred frame leaves the multisampled framebuffer at the blur, which writes it resolved.
#include "engine/render/GlRenderBackend.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BlurPass.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/internal/GlProgram.h"

namespace engine {
namespace {

constexpr int kMaxLights = 8;

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTilingOffset;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTilingOffset.xy + uTilingOffset.zw;
    gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

// Compiled once per light count (LIGHT_COUNT is defined before this text): a loop with a fixed
// bound unrolls, where a uniform-bounded loop over uniform arrays costs software rasterisers a
// fifth of the frame.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform vec3 uLightDir[LIGHT_COUNT + 1];
uniform vec3 uLightColor[LIGHT_COUNT + 1];
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTex, vUv) * uColor;
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < LIGHT_COUNT; ++i)
        light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
    fragColor = vec4(albedo.rgb * light + uEmission, albedo.a);
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    // Round soft-edged dots when no texture is given (the white texture).
    vec2 d = vUv * 2.0 - 1.0;
    float round = clamp(1.5 - 1.5 * dot(d, d), 0.0, 1.0);
    fragColor = texture(uTex, vUv) * uColor * vColor * vec4(1.0, 1.0, 1.0, round);
}
)";

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    unsigned version = 0;
};

struct GpuTexture {
    GLuint tex = 0;
    unsigned version = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
};

}  // namespace

struct GlRenderBackend::Impl {
    // The lit program for each light count, made on first use.
    struct LitProgram {
        GLuint program = 0;
        GLint model, viewProj, normalMatrix, tilingOffset, tex, color, ambient, emission, lightDir,
            lightColor;
    };
    LitProgram litPrograms[kMaxLights + 1];
    LitProgram lit;  // the one this camera draws with
    GLuint particleProgram = 0;
    struct {
        GLint viewProj, tex, color;
    } particle{};
    GLuint particleVao = 0, particleVbo = 0;

    // The frame is drawn into msaaFbo when multisampled, else into the window's buffer (0).
    // With keepFrames it goes the long way, as a frame that is read back must: drawn or
    // resolved into resolveFbo, which is then copied to the window. msaaColor is a multisample
    // texture, which the blur reads.
    GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    // Where this frame's drawing goes now: DrawTarget(), or after a blur of a multisampled
    // frame the single-sample buffer the blur wrote.
    GLuint frameTarget = 0;
    bool lastFrameMultisampled = false;  // the last finished frame is in msaaFbo
    int fbWidth = 0, fbHeight = 0, fbSamples = -1;
    bool frameDrawn = false;
    bool frameCleared = false;  // this frame's black clear was done or made unneeded
    bool keepFrames = false;
    bool frameInResolveFbo = false;  // the last finished frame is whole in resolveFbo
    // Drivers that refuse a multisample resolve into the window's buffer (format mismatch)
    // get the two-step path.
    bool directResolveChecked = false, directResolveFails = false;

    // What the lit program already holds, so equal consecutive draws skip the uploads.
    const Material* boundMaterial = nullptr;
    GLuint boundTexture = 0;
    bool litInUse = false;

    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    bool fontsInvalid = false;
    GLuint fontTexture = 0;          // the UI's font atlas, one channel read as alpha
    std::unique_ptr<BlurPass> blur;  // made on first use

    CameraPass pass;
    Lighting lighting;
    Matrix4x4 viewProj;

    // The atlas keeps one byte a texel; read as white with that alpha, it draws exactly as the
    // four-byte copy ImGui's backend would make (and upload) of it.
    void UploadFontAtlas() {
        ImFontAtlas* atlas = ImGui::GetIO().Fonts;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        atlas->GetTexDataAsAlpha8(&pixels, &w, &h);
        if (!fontTexture) glGenTextures(1, &fontTexture);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        atlas->SetTexID(reinterpret_cast<ImTextureID>(intptr_t(fontTexture)));
    }

    GLuint DrawTarget() const {
        if (fbSamples > 0) return msaaFbo;
        return keepFrames ? resolveFbo : 0;
    }

    // The single-sample offscreen frame; made on first need (reading back, keepFrames).
    void EnsureResolveFbo() {
        if (resolveFbo) return;
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glGenTextures(1, &resolveColor);
        glBindTexture(GL_TEXTURE_2D, resolveColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fbWidth, fbHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor,
                               0);
        glGenRenderbuffers(1, &resolveDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, fbWidth, fbHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  resolveDepth);
    }

    void ClearFrameOnce() {
        if (frameCleared) return;
        frameCleared = true;
        glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void Blit(GLuint from, GLuint to) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, fbWidth, fbHeight, 0, 0, fbWidth, fbHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }

    void EnsureFramebuffers(int w, int h, int samples) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::min(samples, int(maxSamples));
        if (samples < 2) samples = 0;
        if (w == fbWidth && h == fbHeight && samples == fbSamples) {
            if (keepFrames) EnsureResolveFbo();
            return;
        }
        DestroyFramebuffers();
        fbWidth = w;
        fbHeight = h;
        fbSamples = samples;
        if (keepFrames) EnsureResolveFbo();
        if (samples > 0) {
            glGenFramebuffers(1, &msaaFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
            glGenTextures(1, &msaaColor);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaColor);
            // Fixed sample locations: a renderbuffer (the depth) shares the framebuffer.
            glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, w, h, GL_TRUE);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                                   msaaColor, 0);
            glGenRenderbuffers(1, &msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      msaaDepth);
        }
        frameDrawn = false;
        frameInResolveFbo = false;
    }

    void DestroyFramebuffers() {
        GLuint fbos[] = {resolveFbo, msaaFbo};
        GLuint rbs[] = {resolveDepth, msaaDepth};
        GLuint texs[] = {resolveColor, msaaColor};
        glDeleteFramebuffers(2, fbos);
        glDeleteRenderbuffers(2, rbs);
        glDeleteTextures(2, texs);
        resolveFbo = msaaFbo = resolveColor = resolveDepth = msaaColor = msaaDepth = 0;
        fbWidth = fbHeight = 0;
        fbSamples = -1;
    }

    const LitProgram& LitFor(int lights, std::string* error = nullptr) {
        LitProgram& lp = litPrograms[std::clamp(lights, 0, kMaxLights)];
        if (lp.program) return lp;
        std::string fragment = "#version 330 core\n#define LIGHT_COUNT " +
                               std::to_string(std::clamp(lights, 0, kMaxLights)) + kLitFragment;
        GLuint p = internal::LinkGlProgram(kLitVertex, fragment.c_str(), error);
        if (!p) return lp;
        lp = {p,
              glGetUniformLocation(p, "uModel"),
              glGetUniformLocation(p, "uViewProj"),
              glGetUniformLocation(p, "uNormalMatrix"),
              glGetUniformLocation(p, "uTilingOffset"),
              glGetUniformLocation(p, "uTex"),
              glGetUniformLocation(p, "uColor"),
              glGetUniformLocation(p, "uAmbient"),
              glGetUniformLocation(p, "uEmission"),
              glGetUniformLocation(p, "uLightDir"),
              glGetUniformLocation(p, "uLightColor")};
        return lp;
    }

    GpuMesh* Upload(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.Id()];
        if (g.vao && g.version == mesh.Version()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        size_t n = mesh.vertices.size();
        std::vector<float> data;
        data.reserve(n * 8);
        for (size_t i = 0; i < n; ++i) {
            Vector3 p = mesh.vertices[i];
            Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
            Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2::zero();
            data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
        }
        // Indices past the vertex array would read outside the buffer: such triangles go.
        std::vector<uint32_t> indices;
        indices.reserve(mesh.triangles.size());
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
            if (a < n && b < n && c < n) indices.insert(indices.end(), {a, b, c});
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(6 * sizeof(float)));
        glBindVertexArray(0);
        g.indexCount = GLsizei(indices.size());
        g.version = mesh.Version();
        return &g;
    }

    GLuint Upload(const Texture2D& tex) {
        GpuTexture& g = textures[tex.Id()];
        bool fresh = !g.tex;
        if (fresh) glGenTextures(1, &g.tex);
        glBindTexture(GL_TEXTURE_2D, g.tex);
        bool mips = tex.filterMode == FilterMode::Trilinear;
        if (fresh || g.version != tex.Version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.Width(), tex.Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, tex.RawData().data());
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            g.version = tex.Version();
            fresh = true;
        }
        if (fresh || g.filter != tex.filterMode || g.wrap != tex.wrapMode) {
            GLint mag = tex.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            GLint min = tex.filterMode == FilterMode::Point ? GL_NEAREST
                        : mips                              ? GL_LINEAR_MIPMAP_LINEAR
                                                            : GL_LINEAR;
            if (mips && g.filter != FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
            GLint wrap = tex.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            g.filter = tex.filterMode;
            g.wrap = tex.wrapMode;
        }
        return g.tex;
    }
};

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string* error) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        if (error) *error = "no current OpenGL context";
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
    Impl& i = *b->impl;
    // One light is the usual case; making it now also shows that the shaders compile here.
    const bool litOk = i.LitFor(1, error).program != 0;
    i.particleProgram =
        litOk ? internal::LinkGlProgram(kParticleVertex, kParticleFragment, error) : 0;
    if (!litOk || !i.particleProgram) return nullptr;
    GLuint p = i.particleProgram;
    i.particle = {glGetUniformLocation(p, "uViewProj"), glGetUniformLocation(p, "uTex"),
                  glGetUniformLocation(p, "uColor")};
    glGenVertexArrays(1, &i.particleVao);
    glGenBuffers(1, &i.particleVbo);
    glBindVertexArray(i.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.particleVbo);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return b;
}

GlRenderBackend::GlRenderBackend() : impl(std::make_unique<Impl>()) {}

GlRenderBackend::~GlRenderBackend() {
    Impl& i = *impl;
    if (ImGui::GetCurrentContext() && ImGui::GetIO().BackendRendererUserData) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
    glDeleteTextures(1, &i.fontTexture);
    for (auto& [id, m] : i.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : i.textures) glDeleteTextures(1, &t.tex);
    glDeleteVertexArrays(1, &i.particleVao);
    glDeleteBuffers(1, &i.particleVbo);
    i.DestroyFramebuffers();
    for (auto& lp : i.litPrograms) glDeleteProgram(lp.program);
    glDeleteProgram(i.particleProgram);
}

void GlRenderBackend::BeginFrame(int w, int h, int msaaSamples) {
    Impl& i = *impl;
    i.EnsureFramebuffers(std::max(1, w), std::max(1, h), msaaSamples);
    i.frameTarget = i.DrawTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, i.frameTarget);
    glViewport(0, 0, i.fbWidth, i.fbHeight);
    glDisable(GL_SCISSOR_TEST);
    // The frame starts black; the clear waits for the first camera, which usually clears the
    // whole frame itself and makes it unneeded (a full-screen pass saved).
    i.frameCleared = false;
}

void GlRenderBackend::BeginCamera(const CameraPass& pass, const Lighting& lighting) {
    Impl& i = *impl;
    i.pass = pass;
    i.lighting = lighting;
    i.viewProj = pass.projection * pass.view;
    glBindFramebuffer(GL_FRAMEBUFFER, i.DrawTarget());
    glDepthMask(GL_TRUE);
    bool clearsColor = pass.clearFlags == CameraClearFlags::Skybox ||
                       pass.clearFlags == CameraClearFlags::SolidColor;
    bool wholeFrame = pass.x <= 0 && pass.y <= 0 && pass.x + pass.width >= i.fbWidth &&
                      pass.y + pass.height >= i.fbHeight;
    if (!(clearsColor && wholeFrame)) i.ClearFrameOnce();
    i.frameCleared = true;
    glViewport(pass.x, pass.y, pass.width, pass.height);
    glScissor(pass.x, pass.y, pass.width, pass.height);
    // A camera covering the whole frame needs no scissor (it costs the rasteriser a test).
    if (wholeFrame)
        glDisable(GL_SCISSOR_TEST);
    else
        glEnable(GL_SCISSOR_TEST);
    GLbitfield clear = 0;
    if (clearsColor) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind clockwise seen from the front; the view's z flip keeps screen handedness.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    if (i.fbSamples > 0) glEnable(GL_MULTISAMPLE);

    // What every lit draw of this camera shares goes to the program once.
    int count = std::min(int(lighting.lights.size()), kMaxLights);
    i.lit = i.LitFor(count);
    if (!i.lit.program) i.lit = i.LitFor(1);  // should a variant not build: the first light only
    glUseProgram(i.lit.program);
    glUniformMatrix4fv(i.lit.viewProj, 1, GL_FALSE, i.viewProj.m);
    glUniform3f(i.lit.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    float dirs[kMaxLights * 3] = {}, cols[kMaxLights * 3] = {};
    for (int l = 0; l < count; ++l) {
        const auto& L = lighting.lights[size_t(l)];
        dirs[l * 3] = L.direction.x;
        dirs[l * 3 + 1] = L.direction.y;
        dirs[l * 3 + 2] = L.direction.z;
        cols[l * 3] = L.color.r;
        cols[l * 3 + 1] = L.color.g;
        cols[l * 3 + 2] = L.color.b;
    }
    glUniform3fv(i.lit.lightDir, count, dirs);
    glUniform3fv(i.lit.lightColor, count, cols);
    glUniform1i(i.lit.tex, 0);
    i.litInUse = true;
    i.boundMaterial = nullptr;
    i.boundTexture = 0;
}

void GlRenderBackend::DrawMesh(const MeshDraw& draw) {
    Impl& i = *impl;
    if (!draw.mesh || !draw.material) return;
    GpuMesh* g = i.Upload(*draw.mesh);
    if (!g->indexCount) return;
    const Material& mat = *draw.material;
    const Texture2D& tex = mat.mainTexture ? *mat.mainTexture : *Texture2D::WhiteTexture();
    GLuint texName = i.Upload(tex);

    bool transparent = mat.renderQueue >= 3000;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (!i.litInUse) {
        glUseProgram(i.lit.program);
        i.litInUse = true;
    }
    glUniformMatrix4fv(i.lit.model, 1, GL_FALSE, draw.model.m);
    Matrix4x4 nm = draw.model.Inverse().Transpose();
    float n3[9] = {nm.m[0], nm.m[1], nm.m[2], nm.m[4], nm.m[5],
                   nm.m[6], nm.m[8], nm.m[9], nm.m[10]};
    glUniformMatrix3fv(i.lit.normalMatrix, 1, GL_FALSE, n3);
    // A material's values may change between frames, never within one: the same material
    // drawn again in this camera needs no new uploads.
    if (i.boundMaterial != &mat) {
        glUniform4f(i.lit.tilingOffset, mat.mainTextureScale.x, mat.mainTextureScale.y,
                    mat.mainTextureOffset.x, mat.mainTextureOffset.y);
        glUniform4f(i.lit.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
        Color e = mat.enableEmission ? mat.emissionColor : Color::black();
        glUniform3f(i.lit.emission, e.r, e.g, e.b);
        i.boundMaterial = &mat;
    }
    if (i.boundTexture != texName) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texName);
        i.boundTexture = texName;
    }
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GlRenderBackend::DrawParticles(const std::vector<ParticleSystem::Particle>& particles,
                                    const Material* material) {
    Impl& i = *impl;
    if (particles.empty()) return;
    std::vector<float> v;
    v.reserve(particles.size() * 6 * 9);
    Vector3 right = i.pass.right, up = i.pass.up;
    for (const auto& p : particles) {
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position - r + u,
                              p.position + r + u};
        Vector2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int k : {0, 1, 2, 1, 3, 2}) {
            v.insert(v.end(), {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y,
                               p.color.r, p.color.g, p.color.b, p.color.a});
        }
    }
    const Texture2D& tex =
        material && material->mainTexture ? *material->mainTexture : *Texture2D::WhiteTexture();
    GLuint texName = i.Upload(tex);
    Color c = material ? material->color : Color::white();
    glUseProgram(i.particleProgram);
    i.litInUse = false;
    i.boundTexture = 0;
    glUniformMatrix4fv(i.particle.viewProj, 1, GL_FALSE, i.viewProj.m);
    glUniform4f(i.particle.color, c.r, c.g, c.b, c.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texName);
    glUniform1i(i.particle.tex, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(i.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.particleVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size() / 9));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void GlRenderBackend::ApplyBlur(float amount) {
    Impl& i = *impl;
    if (!i.blur) i.blur = std::make_unique<BlurPass>();
    i.ClearFrameOnce();
    BlurSource source;
    source.framebuffer = i.frameTarget;
    if (i.frameTarget == i.msaaFbo && i.fbSamples > 0) {
        source.multisampleTexture = i.msaaColor;
        source.samples = i.fbSamples;
    }
    // A multisampled frame is written resolved into the offscreen frame, the UI is drawn there
    // (its own edges are smoothed by its textures, not by the samples) and the end of the frame
    // copies it to the window. Not straight into the window: a frame read back must be whole,
    // and an offscreen window's buffer keeps the size it was made with.
    GLuint destination = i.frameTarget;
    if (source.multisampleTexture) {
        i.EnsureResolveFbo();
        destination = i.resolveFbo;
    }
    if (i.blur->Apply(source, destination, i.fbWidth, i.fbHeight, amount))
        i.frameTarget = destination;
}

void GlRenderBackend::PrepareUi() {
    Impl& i = *impl;
    if (!ImGui::GetCurrentContext()) return;
    // A context the OpenGL side has not met yet (the UI may make a fresh one per test).
    if (!ImGui::GetIO().BackendRendererUserData) {
        ImGui_ImplOpenGL3_Init("#version 330 core");
        // The backend's shader and buffers, made while it sees a stand-in atlas (a small
        // default font): the font texture it makes of that goes, and ours takes its place.
        ImGuiIO& io = ImGui::GetIO();
        ImFontAtlas* fonts = io.Fonts;
        ImFontAtlas standIn;
        io.Fonts = &standIn;
        ImGui_ImplOpenGL3_CreateDeviceObjects();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        io.Fonts = fonts;
        i.fontsInvalid = true;
    }
    if (i.fontsInvalid) {
        i.UploadFontAtlas();
        i.fontsInvalid = false;
    }
    ImGui_ImplOpenGL3_NewFrame();
}

void GlRenderBackend::DrawUi(ImDrawData* data) {
    Impl& i = *impl;
    if (!data || !ImGui::GetCurrentContext()) return;
    // The UI's first frame may make its context after the frame began: its draw data is still
    // this frame's and is drawn.
    if (!ImGui::GetIO().BackendRendererUserData) PrepareUi();
    i.ClearFrameOnce();
    glBindFramebuffer(GL_FRAMEBUFFER, i.frameTarget);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, i.fbWidth, i.fbHeight);
    // Commands recorded before the font texture existed carry a null id: they are text.
    ImTextureID font = ImGui::GetIO().Fonts->TexID;
    for (int l = 0; l < data->CmdListsCount; ++l)
        for (ImDrawCmd& cmd : data->CmdLists[l]->CmdBuffer)
            if (!cmd.TextureId) cmd.TextureId = font;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

void GlRenderBackend::EndFrame() {
    Impl& i = *impl;
    i.ClearFrameOnce();
    glDisable(GL_SCISSOR_TEST);
    i.frameInResolveFbo = false;
    const bool multisampled = i.fbSamples > 0 && i.frameTarget == i.msaaFbo;
    i.lastFrameMultisampled = multisampled;
    if (multisampled && !i.keepFrames && !i.directResolveFails) {
        // Asked once: whether the driver takes this resolve does not change.
        bool check = !i.directResolveChecked;
        if (check)
            while (glGetError() != GL_NO_ERROR) {
            }
        i.Blit(i.msaaFbo, 0);  // the one resolve, straight into the window
        if (check) {
            i.directResolveChecked = true;
            if (glGetError() != GL_NO_ERROR) {
                i.directResolveFails = true;
                Log::Warning("OpenGL: the window cannot take a resolve; resolving offscreen");
            }
        }
    }
    const bool blurredOffscreen = i.resolveFbo && i.frameTarget == i.resolveFbo;
    if (i.keepFrames || (multisampled && i.directResolveFails) || blurredOffscreen) {
        i.EnsureResolveFbo();
        if (multisampled) i.Blit(i.msaaFbo, i.resolveFbo);
        i.Blit(i.resolveFbo, 0);
        i.frameInResolveFbo = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    i.frameDrawn = true;
}

void GlRenderBackend::KeepFrames(bool keep) {
    impl->keepFrames = keep;
}

bool GlRenderBackend::ReadLastFrame(Texture2D& out) {
    Impl& i = *impl;
    if (!i.frameDrawn) return false;
    // A multisampled frame stays in msaaFbo until the next frame begins: resolve it now. A
    // single-sample frame drawn straight to the window is read from the window's buffer,
    // which holds it at least until the swap.
    GLuint source = 0;
    if (i.frameInResolveFbo) {
        source = i.resolveFbo;
    } else if (i.lastFrameMultisampled) {
        i.EnsureResolveFbo();
        i.Blit(i.msaaFbo, i.resolveFbo);
        i.frameInResolveFbo = true;
        source = i.resolveFbo;
    }
    out.Reinitialize(i.fbWidth, i.fbHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, i.fbWidth, i.fbHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.RawData().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The screen is opaque whatever alpha the clear colours and the UI left behind.
    auto& px = out.RawData();
    for (size_t k = 3; k < px.size(); k += 4) px[k] = 255;
    out.Apply();
    return true;
}

void* GlRenderBackend::UiTextureId(const Texture2D& texture) {
    return reinterpret_cast<void*>(intptr_t(impl->Upload(texture)));
}

void GlRenderBackend::InvalidateUiFontAtlas() {
    impl->fontsInvalid = true;
}

void GlRenderBackend::ReleaseTexture(uint64_t textureId) {
    auto it = impl->textures.find(textureId);
    if (it == impl->textures.end()) return;
    glDeleteTextures(1, &it->second.tex);
    impl->textures.erase(it);
}

void GlRenderBackend::ReleaseMesh(uint64_t meshId) {
    auto it = impl->meshes.find(meshId);
    if (it == impl->meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    impl->meshes.erase(it);
}

}  // namespace engine
