// UiSystem: the UI's frame hooks, its font atlas, and the draw seam to the renderer.
#pragma once

#include <cstdint>
#include <functional>

struct ImDrawData;

namespace engine::ui {

// Frame hooks (installed when the first canvas or event system is enabled, again after an
// engine reset):
//   Input phase, order 0 (after engine/input's step at -100): layout, then the current
//     EventSystem dispatches pointer events.
//   Render phase, order 100 (3D draws before, at lower orders): layout, then, when a
//     presenter is set, the draw data is built and handed to it.
// Headless runs set no presenter: layout and hit-testing still run, nothing is drawn.
// Layout runs only when something it reads changed since the last layout (see
// internal/LayoutVersion.h), so an unchanged UI is laid out once, not twice a frame.
class UiSystem {
public:
    // Lays out every canvas and records the UI into draw lists for the current Screen size:
    // canvases by sortingOrder, trees in hierarchy order; masks as clip rectangles.
    // Coordinates are window pixels, origin top left, y down (DisplayPos 0,0; DisplaySize
    // the screen size; FramebufferScale 1). Texture ids are Sprite::textureId values (cast to
    // ImTextureID) and the font atlas's io.Fonts->TexID, which the renderer's ImGui OpenGL3
    // backend sets when it creates the font texture. Valid until the next call or a reset.
    // Needs no GPU.
    static ImDrawData* BuildDrawData();

    // The renderer's side of the seam: called in the Render phase with the frame's draw data.
    static void SetPresenter(std::function<void(ImDrawData*)> presenter);
    static bool HasPresenter();

    // Creates the ImGui context (fonts only: no ImGui windows or widgets are ever used) and
    // builds the font atlas (one byte a texel; a renderer uploads it as alpha), once per
    // process. The context is made current; a renderer
    // initialises its ImGui backend against it.
    static void EnsureInitialised();
    // Starts building the font atlas on a thread of its own, so that the first use finds it
    // made (or waits for the rest); does nothing once the fonts are built or being built.
    // Call before the UI is first used, e.g. while the window opens.
    static void PreloadFonts();
    // The ImGuiContext* the UI owns (made current by EnsureInitialised).
    static void* ImGuiContextHandle();

    // Installs the frame hooks if they are not installed (after a reset they are not).
    static void EnsureHooks();
    // Applies the screen to root canvases and runs layout when anything layout reads changed
    // since the last; what Canvas::ForceUpdateCanvases does.
    static void UpdateLayout();

    // Statistics of the last BuildDrawData (tests).
    static int LastVertexCount();
    static int LastCommandCount();
    // How many times UpdateLayout has laid the canvases out (tests and benchmarks).
    static long LayoutPassCount();
};

}  // namespace engine::ui
