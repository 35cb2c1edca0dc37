// Internals shared by the UI's own files: canvas registry, draw order walk, fonts.
#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Text.h"

struct ImFont;

namespace engine::ui {
class Canvas;
class Graphic;
class EventSystem;
}  // namespace engine::ui

namespace engine::ui::internal {

// Canvases in the order they were enabled.
std::vector<Canvas*>& Canvases();
std::vector<EventSystem*>& EventSystems();
long NextSerial();

// One graphic in draw order, with the clip rectangle (world space, y up) of the masks above.
struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    bool clipped = false;
    Rect clip;
    bool hideGraphic = false;  // a Mask that does not show its graphic
    float alpha = 1.0f;        // the canvas groups' alpha at the graphic (CanvasGroup::Resolve)
};
// Every graphic of every enabled canvas, bottom-most first.
std::vector<DrawItem> CollectDrawItems();
// The same into `out` (cleared first), whose storage is reused.
void CollectDrawItems(std::vector<DrawItem>& out);

// Fonts: one ImFont per style, rendered at a large size and scaled.
ImFont* FontFor(FontStyle style);
// ImGui pixel size (ascent to descent) for an em size.
float PixelSizeForEm(FontStyle style, float emSize);

}  // namespace engine::ui::internal
