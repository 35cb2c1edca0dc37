// render_bench --window: a fixed scene (five finely tessellated spheres in a textured room, one
// directional light, 4× multisampling where the driver offers it) drawn in the 1280×720 window
// by the engine's renderer and by a minimal OpenGL loop of its own (one shader, one draw per
// mesh, the same multisampled framebuffer resolved into the window), alternating in blocks.
// Prints the median wall time per frame of each, their ratio, and the pixel-shader invocations
// per frame of each where the driver counts them.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

// The reference uses this size for its viewport, its renderbuffers and both rectangles of its
// resolve. A multisampled blit must not scale, so those have to stay equal.
constexpr int kWidth = 1280, kHeight = 720;
// kBlock should divide kFramesEach: 300 / 30 gives ten blocks of each kind. A block of 40 would
// run eight blocks, 320 frames of each.
constexpr int kFramesEach = 300, kBlock = 30;
constexpr int kSamples = 4;

// What both renderers draw. Mesh and material are shared with the engine's object, but model is a
// copy taken while the scene is built, so an object moved later would move in the engine's picture
// alone.
struct SceneObject {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Matrix4x4 model;
};

// The scene, in the order a plain program would draw it: the spheres, then the room.
std::vector<SceneObject> BuildScene(Camera*& camera) {
    // The camera goes back to main through the reference parameter, because main derives the
    // reference's view and projection from it.
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    camera = camGo->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.2f, 0.2f, 0.25f);
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100;

    // main finds this object again by the name "Light" and dereferences the result unchecked, so
    // the two names must stay the same.
    GameObject* lightGo = GameObject::Create("Light");
    Light* light = lightGo->AddComponent<Light>();
    light->intensity = 0.8f;
    lightGo->GetTransform()->SetRotation(Quaternion::Euler(40, 20, 0));
    RenderSettings::SetAmbientLight(Color(0.35f, 0.35f, 0.35f));

    auto checker = std::make_shared<Texture2D>(256, 256);
    // Squares of 32 pixels, 8 by 8 in all. Pixel (40, 10) gives 1 + 0, which is odd, so it takes
    // the lighter grey.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            checker->SetPixel(x, y, ((x / 32 + y / 32) % 2) ? Color(0.8f, 0.8f, 0.8f)
                                                              : Color(0.6f, 0.6f, 0.65f));
    checker->Apply();

    std::vector<SceneObject> objects;
    // Creates the engine's object and records the same mesh, material and placement for the
    // reference. Position and scale must be set before the matrix is read, or the reference would
    // draw the object elsewhere.
    auto add = [&](const std::string& name, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> mat, Vector3 pos, Vector3 scale) {
        GameObject* go = CreateMeshObject(name, mesh, mat);
        go->GetTransform()->SetPosition(pos);
        go->GetTransform()->SetLocalScale(scale);
        objects.push_back({mesh, mat, go->GetTransform()->LocalToWorldMatrix()});
    };
    auto sphere = Mesh::TessellatedSphere(128, 127);  // 32,512 triangles
    const Color colours[5] = {{0.9f, 0.2f, 0.2f}, {0.2f, 0.8f, 0.3f}, {0.2f, 0.4f, 0.9f},
                              {0.9f, 0.8f, 0.2f}, {0.8f, 0.3f, 0.8f}};
    // The spheres stand in a row, staggered in height and depth: k = 3 lands at (2, 0.3, 8) and k
    // = 4 at (4, 0, 9).
    for (int k = 0; k < 5; ++k) {
        auto mat = std::make_shared<Material>("Sphere" + std::to_string(k));
        mat->color = colours[k];
        add("Sphere", sphere, mat, {-4.0f + 2.0f * float(k), 0.3f * float(k % 2), 8.0f + float(k % 3)},
            {1.6f, 1.6f, 1.6f});
    }
    auto wall = std::make_shared<Material>("Wall");
    wall->mainTexture = checker;
    wall->mainTextureScale = {4, 2};
    auto floor = std::make_shared<Material>("Floor");
    floor->mainTexture = checker;
    floor->mainTextureScale = {6, 6};
    floor->color = Color(0.7f, 0.7f, 0.7f);
    auto cube = Mesh::Cube();
    // For a cube of edge 1 the scales are full extents: the side walls run from y = -3 to 7, where
    // floor and ceiling lie, and from z = -5 to 17, past the back wall at 16.
    add("Back", cube, wall, {0, 2, 16}, {24, 10, 0.2f});
    add("Left", cube, wall, {-12, 2, 6}, {0.2f, 10, 22});
    add("Right", cube, wall, {12, 2, 6}, {0.2f, 10, 22});
    add("Floor", cube, floor, {0, -3, 6}, {24, 0.2f, 22});
    add("Ceiling", cube, wall, {0, 7, 6}, {24, 0.2f, 22});
    return objects;
}

// Needs a current GL context. Compile errors are not reported here: a program holding a shader
// that did not compile fails to link, and Init tests for that.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// The reference: what a plain OpenGL program needs to draw the same triangles, lit the same way.
struct Reference {
    // Init must succeed before Draw, and both need the same object list in the same order. fbo
    // stays 0 when there is no multisampling.
    GLuint program = 0, fbo = 0, color = 0, depth = 0;
    GLint uModel = -1, uViewProj = -1, uNormal = -1, uTiling = -1, uColor = -1, uLight = -1,
          uLightColor = -1, uAmbient = -1;
    // The GPU copy of one SceneObject, matched to it by index: gpu[k] belongs to objects[k]. count
    // is the number of indices, three per triangle.
    struct Gpu {
        GLuint vao, tex;
        GLsizei count;
    };
    std::vector<Gpu> gpu;
    // Samples per pixel actually in use; 0 means that Draw renders straight into the window.
    int samples = 0;

    bool Init(const std::vector<SceneObject>& objects, int wantSamples) {
        // The attribute locations 0, 1 and 2 must match the pointers set up during the upload
        // below. uTiling carries the scale in xy and the offset in zw.
        const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel, uViewProj;
uniform mat3 uNormal;
uniform vec4 uTiling;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormal * aNormal;
    vUv = aUv * uTiling.xy + uTiling.zw;
    gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
})";
        // uLight points from the light into the scene, hence the minus sign. The normal is
        // normalised per pixel because uNormal changes its length: a scale of 1.6 shrinks it to
        // 0.625. uTex is not set from C++; samplers start at unit 0, the unit Draw binds to.
        const char* fs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uLight, uLightColor, uAmbient;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTex, vUv) * uColor;
    vec3 light = uAmbient + uLightColor * max(dot(normalize(vNormal), -uLight), 0.0);
    fragColor = vec4(albedo.rgb * light, albedo.a);
})";
        program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, vs));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fs));
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) return false;
        uModel = glGetUniformLocation(program, "uModel");
        uViewProj = glGetUniformLocation(program, "uViewProj");
        uNormal = glGetUniformLocation(program, "uNormal");
        uTiling = glGetUniformLocation(program, "uTiling");
        uColor = glGetUniformLocation(program, "uColor");
        uLight = glGetUniformLocation(program, "uLight");
        uLightColor = glGetUniformLocation(program, "uLightColor");
        uAmbient = glGetUniformLocation(program, "uAmbient");

        // Each object gets its own buffers and texture, even the five spheres that share one mesh,
        // which keeps the index into gpu equal to the index into objects.
        for (const SceneObject& o : objects) {
            const Mesh& m = *o.mesh;
            std::vector<float> data;
            // Interleaves eight floats per vertex, which gives the 32-byte stride and the offsets
            // 0, 12 and 24 below. Normals and uv are indexed like the vertices, so a mesh needs as
            // many of each.
            for (size_t i = 0; i < m.vertices.size(); ++i)
                data.insert(data.end(), {m.vertices[i].x, m.vertices[i].y, m.vertices[i].z,
                                         m.normals[i].x, m.normals[i].y, m.normals[i].z, m.uv[i].x,
                                         m.uv[i].y});
            Gpu g{};
            GLuint vbo, ibo;
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
            // The vertex array must be bound before the index buffer and the attribute pointers,
            // because it records both. Draw then binds just the vertex array.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * 4), data.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            // Assumes four-byte indices, as does GL_UNSIGNED_INT in Draw.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.triangles.size() * 4),
                         m.triangles.data(), GL_STATIC_DRAW);
            for (int a = 0; a < 3; ++a) glEnableVertexAttribArray(GLuint(a));
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
            glBindVertexArray(0);
            g.count = GLsizei(m.triangles.size());
            // An untextured material samples white, so the multiplication leaves uColor unchanged
            // and one shader serves spheres and room alike.
            const Texture2D& t = o.material->mainTexture ? *o.material->mainTexture
                                                         : *Texture2D::WhiteTexture();
            glGenTextures(1, &g.tex);
            glBindTexture(GL_TEXTURE_2D, g.tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, t.RawData().data());
            // Just level 0 is uploaded, and GL's default minification filter expects mipmaps, so
            // without this line the texture would be incomplete. Wrapping stays at GL's default,
            // repeat, which tilings such as 4 by 2 rely on.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gpu.push_back(g);
        }

        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Takes what the driver offers, up to the wanted number: a limit of 2 gives 2, while a
        // limit of 1 ends as 0, since one sample needs no resolve.
        samples = std::min(wantSamples, int(maxSamples));
        if (samples < 2) samples = 0;
        if (samples) {
            glGenFramebuffers(1, &fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glGenRenderbuffers(1, &color);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, kWidth, kHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            // Depth must have the same sample count as colour, or the framebuffer is incomplete.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, kWidth,
                                             kHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }

    void Draw(const std::vector<SceneObject>& objects, const Matrix4x4& viewProj, Vector3 lightDir,
              Color lightColor, Color ambient, Color clear) {
        // The context is shared with the engine, so Draw sets the state it depends on instead of
        // assuming defaults. Scissor and depth mask come before the clear because glClear obeys
        // both.
        glBindFramebuffer(GL_FRAMEBUFFER, samples ? fbo : 0);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Front faces wind clockwise here, the opposite of GL's default. With the default, culling
        // would drop the sides that face the camera.
        glFrontFace(GL_CW);
        glUseProgram(program);
        glUniformMatrix4fv(uViewProj, 1, GL_FALSE, viewProj.m);
        glUniform3f(uLight, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(uLightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(uAmbient, ambient.r, ambient.g, ambient.b);
        glActiveTexture(GL_TEXTURE0);
        for (size_t k = 0; k < objects.size(); ++k) {
            const SceneObject& o = objects[k];
            // Normals need the inverse transpose because the walls are scaled unevenly, for
            // example 24, 10 and 0.2. The nine values are the upper left 3×3 of a column-major
            // matrix, so elements 3, 7 and 11 are skipped.
            Matrix4x4 nm = o.model.Inverse().Transpose();
            float n3[9] = {nm.m[0], nm.m[1], nm.m[2], nm.m[4], nm.m[5],
                           nm.m[6], nm.m[8], nm.m[9], nm.m[10]};
            glUniformMatrix4fv(uModel, 1, GL_FALSE, o.model.m);
            glUniformMatrix3fv(uNormal, 1, GL_FALSE, n3);
            const Material& m = *o.material;
            glUniform4f(uTiling, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                        m.mainTextureOffset.y);
            glUniform4f(uColor, m.color.r, m.color.g, m.color.b, m.color.a);
            glBindTexture(GL_TEXTURE_2D, gpu[k].tex);
            glBindVertexArray(gpu[k].vao);
            glDrawElements(GL_TRIANGLES, gpu[k].count, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        // Resolves the samples into the window's back buffer. Without multisampling the picture is
        // already there.
        if (samples) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// Asks for the extensions one at a time, the way a core profile requires, and compares whole
// names, so a longer name with the same beginning does not match.
bool HasExtension(const char* name) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i))),
                        name) == 0)
            return true;
    return false;
}

// Takes a copy because nth_element reorders it. An even count yields the upper of the two middle
// values: for 300 frames, the 151st smallest. Empty input gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    bool window = false;
    for (int a = 1; a < argc; ++a)
        if (std::strcmp(argv[a], "--window") == 0) window = true;
    if (!window) {
        std::fprintf(stderr, "usage: render_bench --window (draws in a 1280x720 window)\n");
        return 2;
    }
    // Software GL unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument 0 keeps a value the caller has already set. These calls must come before
    // the window is created, since the drivers are chosen then.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);

    Harness harness;
    WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.hidden = true;
    std::string why;
    auto win = Window::Create(wo, &why);
    if (!win) {
        std::fprintf(stderr, "render_bench: cannot open the window: %s\n", why.c_str());
        return 1;
    }
    // Comes after the window, whose GL context the backend needs.
    auto backend = GlRenderBackend::Create(&why);
    if (!backend) {
        std::fprintf(stderr, "render_bench: %s\n", why.c_str());
        return 1;
    }
    RenderSystem::SetBackend(std::move(backend));
    QualitySettings::SetAntiAliasing(kSamples);

    Camera* camera = nullptr;
    std::vector<SceneObject> objects = BuildScene(camera);
    harness.Step();  // uploads, first frame

    Reference ref;
    if (!ref.Init(objects, kSamples)) {
        std::fprintf(stderr, "render_bench: the reference shader does not link\n");
        return 1;
    }
    // Light and camera matrices are read once, before the timing, which is right only while the
    // scene stands still. Ambient and background colour are read again for each reference frame.
    Light* light = GameObject::Find("Light")->GetComponent<Light>();
    Vector3 lightDir = light->GetTransform()->Forward();
    Color lightColor = light->color * light->intensity;
    Matrix4x4 proj = camera->ProjectionMatrix(), view = camera->WorldToCameraMatrix();
    // Vectors are columns, so the view applies first and the projection second.
    Matrix4x4 viewProj = proj * view;

    auto engineFrame = [&] { harness.Step(); };
    auto referenceFrame = [&] {
        ref.Draw(objects, viewProj, lightDir, lightColor, RenderSettings::AmbientLight(),
                 camera->backgroundColor);
    };
    // glFinish belongs inside the measured span: GL queues its work, and without waiting, part of
    // one frame's cost would be counted in the next, possibly the other renderer's.
    auto timed = [&](auto& frame, std::vector<double>& out) {
        auto start = std::chrono::steady_clock::now();
        frame();
        win->SwapBuffers();
        glFinish();
        out.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    };

    // Warm both paths, then alternate blocks so that drift in the machine's load hits both.
    std::vector<double> engineMs, referenceMs, discard;
    for (int k = 0; k < 10; ++k) {
        timed(engineFrame, discard);
        timed(referenceFrame, discard);
    }
    for (int done = 0; done < kFramesEach; done += kBlock) {
        for (int k = 0; k < kBlock; ++k) timed(engineFrame, engineMs);
        for (int k = 0; k < kBlock; ++k) timed(referenceFrame, referenceMs);
    }

    // -1 is printed when the driver cannot count, which keeps it distinct from a real count of 0.
    long long enginePs = -1, referencePs = -1;
    if (HasExtension("GL_ARB_pipeline_statistics_query")) {
        GLuint q;
        glGenQueries(1, &q);
        // The query encloses the drawing but not the swap. Reading GL_QUERY_RESULT blocks until
        // the count is ready, so one frame of each kind is enough for the fixed scene.
        auto count = [&](auto& frame) {
            glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, q);
            frame();
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
            win->SwapBuffers();
            GLuint64 n = 0;
            glGetQueryObjectui64v(q, GL_QUERY_RESULT, &n);
            return (long long)n;
        };
        enginePs = count(engineFrame);
        referencePs = count(referenceFrame);
        glDeleteQueries(1, &q);
    }

    double e = Median(engineMs), r = Median(referenceMs);
    std::printf("samples=%d triangles=%zu draws=%zu\n", ref.samples,
                [&] {
                    // Counts triangles drawn, not stored: the shared sphere mesh enters five
                    // times, 5 × 32,512 = 162,560, before the room is added.
                    size_t t = 0;
                    for (auto& o : objects) t += o.mesh->triangles.size() / 3;
                    return t;
                }(),
                objects.size());
    // A ratio above 1 means the engine is slower: 6 ms against 4 ms prints 1.500.
    std::printf("engine_frame_ms=%.3f reference_frame_ms=%.3f render_ratio=%.3f engine_ps=%lld "
                "reference_ps=%lld\n",
                e, r, r > 0 ? e / r : 0.0, enginePs, referencePs);
    // Removes the backend while win, and with it the GL context, still exists; win is destroyed
    // when main returns.
    RenderSystem::SetBackend(nullptr);
    return 0;
}
