// RenderSystem: the engine's render step (Render phase: cameras by depth, then the UI).
#pragma once

#include <functional>
#include <memory>

#include "engine/render/RenderBackend.h"

struct ImDrawData;

namespace engine {

struct RenderStats {
    int cameras = 0;
    int meshDraws = 0;  // after culling, summed over cameras
    int particleDraws = 0;
    int uiDrawLists = 0;  // CmdListsCount of the UI's draw data
    float blurAmount = 0;  // the blur laid over the 3D image, 0 when none
};

// Two Render-phase hooks draw each frame. Order 0: every enabled camera on an active object
// in increasing depth (clear, then enabled renderers on the camera's culling layers, then
// particles; without a camera the screen is cleared to black), then the backend's PrepareUi.
// Order 1000: the frame is finished (resolved and shown), pending screenshots are taken, the
// after-render listeners run. The backend is the null one until the platform sets another.
//
// UI seam: between the two hooks (engine/ui's Render hook runs at order 100) the UI hands its
// ImDrawData to DrawUi — the platform connects ui::UiSystem's presenter to it. PrepareUi has
// by then made sure the current ImGui context's font atlas is uploaded and io.Fonts->TexID
// set (OpenGL); draw commands recorded before that with a null texture id are drawn with the
// font atlas. Draw data: pixel coordinates, top-left origin, display size = Screen size.
// UiTextureId(texture) gives the ImTextureID that draws a Texture2D. Call
// InvalidateUiFontAtlas() after rebuilding the atlas.
class RenderSystem {
public:
    static void SetBackend(std::unique_ptr<RenderBackend> backend);  // null: the null backend
    static RenderBackend& Backend();

    // Draws the UI over this frame's 3D; ignored outside the Render phase's open frame.
    static void DrawUi(ImDrawData* data);
    static void* UiTextureId(const Texture2D& texture);
    static void InvalidateUiFontAtlas();

    // The two halves of the render step (what the hooks run), and both at once.
    static void BeginFrameAndDraw3D();
    static void FinishFrame();
    static void RenderFrame();
    static const RenderStats& LastFrameStats();
    // Run after each finished frame, before the platform swaps the buffers.
    static int AddAfterRenderListener(std::function<void()> listener);
    static void RemoveAfterRenderListener(int id);

    // Makes sure the Render-phase hook exists (again after an engine reset). Render components
    // call it when they are made; tests and the platform may call it freely.
    static void EnsureInstalled();
};

}  // namespace engine
