// NullRenderBackend: the headless backend; draws nothing and counts what it was asked to draw.
#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool Draws() const override { return false; }
    void BeginFrame(int screenWidth, int screenHeight, int msaaSamples) override;
    void BeginCamera(const CameraPass& pass, const Lighting& lighting) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawParticles(const std::vector<ParticleSystem::Particle>& particles,
                       const Material* material) override;
    void DrawUi(ImDrawData* data) override;
    void EndFrame() override;
    bool ReadLastFrame(Texture2D& out) override;
    void* UiTextureId(const Texture2D& texture) override;

    // Counts since the backend was made.
    int Frames() const { return frames; }
    int CameraPasses() const { return cameraPasses; }
    int MeshDrawCalls() const { return meshDraws; }
    int ParticleDrawCalls() const { return particleDraws; }
    int UiPasses() const { return uiPasses; }
    // Mesh and particle draws of the last finished frame.
    int LastFrameDrawCalls() const { return lastFrameDraws; }

private:
    int width = 1, height = 1;
    int frames = 0, cameraPasses = 0, meshDraws = 0, particleDraws = 0, uiPasses = 0;
    int frameDraws = 0, lastFrameDraws = 0;
};

}  // namespace engine
