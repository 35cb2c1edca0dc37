// RenderBackend: what the render step asks of a drawing backend (OpenGL or null).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

struct ImDrawData;

namespace engine {

class Material;
class Mesh;
class Texture2D;

// One camera's pass. Pixel rectangles have their origin at the bottom-left.
struct CameraPass {
    int x = 0, y = 0, width = 1, height = 1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color clearColor;
    Matrix4x4 view;        // world to GL eye space (z flipped)
    Matrix4x4 projection;  // GL clip space
    Vector3 position;      // world
    Vector3 right, up;     // world axes of the camera, for billboards
};

struct DirectionalLightData {
    Vector3 direction;  // world, the way the light travels (unit)
    Color color;        // colour × intensity
    bool shadows = false;
};

struct Lighting {
    Color ambient;
    std::vector<DirectionalLightData> lights;  // at most the pixel light count
    bool shadows = false;                      // quality allows shadows and a light casts them
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;
    bool castShadows = true;
    bool receiveShadows = true;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // False for the null backend: nothing is really drawn.
    virtual bool Draws() const = 0;

    // A frame: BeginFrame, then per camera BeginCamera / DrawMesh* / DrawParticles* /
    // EndCamera, then DrawUi, then EndFrame. `msaaSamples` is 0, 2, 4 or 8.
    virtual void BeginFrame(int screenWidth, int screenHeight, int msaaSamples) = 0;
    // Called once per frame before the camera passes with every mesh that casts shadows.
    virtual void DrawShadowCasters(const Lighting& lighting, const std::vector<MeshDraw>& casters,
                                   const CameraPass& mainPass) {}
    virtual void BeginCamera(const CameraPass& pass, const Lighting& lighting) = 0;
    virtual void DrawMesh(const MeshDraw& draw) = 0;
    virtual void DrawParticles(const std::vector<ParticleSystem::Particle>& particles,
                               const Material* material) = 0;
    virtual void EndCamera() {}
    // After the camera passes, before the UI: blur the frame's 3D image by `amount` (0..1).
    virtual void ApplyBlur(float amount) {}
    // Called before the UI builds its draw lists: the backend makes sure the UI's font atlas
    // is uploaded (ImGui's io.Fonts TexID is set) for the current ImGui context.
    virtual void PrepareUi() {}
    virtual void DrawUi(ImDrawData* data) = 0;
    virtual void EndFrame() = 0;

    // The last frame drawn (3D and UI), screen-sized, bottom row first. False if none.
    virtual bool ReadLastFrame(Texture2D& out) = 0;
    // Keep every frame in an offscreen copy, readable after the buffers were swapped (costs a
    // full-screen copy a frame; for recorders and a screenshot taken after the last frame).
    virtual void KeepFrames(bool keep) {}
    // An ImTextureID (ImGui's void*) that draws `texture` in a UI draw list.
    virtual void* UiTextureId(const Texture2D& texture) = 0;
    // The UI's font atlas changed; upload it again before the next UI pass.
    virtual void InvalidateUiFontAtlas() {}
    // A texture or mesh asset went away: drop what the backend keeps for it.
    virtual void ReleaseTexture(uint64_t textureId) {}
    virtual void ReleaseMesh(uint64_t meshId) {}
};

}  // namespace engine
