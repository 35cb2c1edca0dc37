// GlRenderBackend: OpenGL 3.3 core drawing (lit meshes, particles, the UI's ImGui draw data).
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// Needs a current OpenGL 3.3 core context (the Window makes one, with a depth buffer). A frame
// is drawn straight into the window's framebuffer, or with anti-aliasing into a multisampled
// framebuffer that is resolved once into the window's (by the blur, when the frame has one).
// Reading the last frame back resolves
// it then (multisampled), or reads the window's buffer, which is sure to hold it until the
// swap: read before swapping (after-render listeners, end of frame), or keep frames.
// Shadows are not drawn yet: lights and renderers keep their shadow settings as data.
class GlRenderBackend : public RenderBackend {
public:
    // Null (and `error` set) when the current context cannot run the shaders.
    static std::unique_ptr<GlRenderBackend> Create(std::string* error = nullptr);
    ~GlRenderBackend() override;

    const char* Name() const override { return "opengl"; }
    bool Draws() const override { return true; }
    void BeginFrame(int screenWidth, int screenHeight, int msaaSamples) override;
    void BeginCamera(const CameraPass& pass, const Lighting& lighting) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawParticles(const std::vector<ParticleSystem::Particle>& particles,
                       const Material* material) override;
    void ApplyBlur(float amount) override;
    void PrepareUi() override;
    void DrawUi(ImDrawData* data) override;
    void EndFrame() override;
    void KeepFrames(bool keep) override;
    bool ReadLastFrame(Texture2D& out) override;
    void* UiTextureId(const Texture2D& texture) override;
    void InvalidateUiFontAtlas() override;
    void ReleaseTexture(uint64_t textureId) override;
    void ReleaseMesh(uint64_t meshId) override;

    struct Impl;

private:
    GlRenderBackend();
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
