// The headless backend's counters.
#include "engine/render/NullRenderBackend.h"

#include <imgui.h>

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace engine {

// Stands in for a drawing backend by counting calls and remembering the frame size. BeginFrame
// clears the per-frame draw count and EndFrame publishes it, while the other counters keep
// growing. Sizes below 1 are raised to 1, so ReadLastFrame has a valid size even before the first
// frame.
void NullRenderBackend::BeginFrame(int screenWidth, int screenHeight, int msaaSamples) {
    width = std::max(1, screenWidth);
    height = std::max(1, screenHeight);
    frameDraws = 0;
}

void NullRenderBackend::BeginCamera(const CameraPass&, const Lighting&) {
    ++cameraPasses;
}

void NullRenderBackend::DrawMesh(const MeshDraw&) {
    ++meshDraws;
    ++frameDraws;
}

void NullRenderBackend::DrawParticles(const std::vector<ParticleSystem::Particle>&,
                                      const Material*) {
    ++particleDraws;
    ++frameDraws;
}

void NullRenderBackend::DrawUi(ImDrawData*) {
    ++uiPasses;
}

void NullRenderBackend::EndFrame() {
    ++frames;
    // Copied only here, so during a frame LastFrameDrawCalls still reports the previous one.
    lastFrameDraws = frameDraws;
}

bool NullRenderBackend::ReadLastFrame(Texture2D& out) {
    out.Reinitialize(width, height);
    out.Fill(Color::black());
    out.Apply();
    return true;
}

void* NullRenderBackend::UiTextureId(const Texture2D& texture) {
    // Distinct and never null, so UI code can tell images apart in tests.
    return reinterpret_cast<void*>(uintptr_t(texture.Id()));
}

}  // namespace engine
