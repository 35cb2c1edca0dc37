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
// A scroll view row as the draw-order walk last found it: every object and graphic met, on or
// off, and the items collected from them.
struct KeptRow {
    struct Met {
        const void* what;  // a GameObject, or a Graphic when `graphic`
        bool on;           // the object's ActiveSelf, the graphic's IsEnabled
        bool graphic;
    };
    bool walked = false;
    // False when the walk met a canvas group, a mask or a canvas.
    bool keepable = true;
    // What the row's walk started from above it.
    Canvas* canvas = nullptr;
    bool clipped = false;
    Rect clip;
    float alpha = 1.0f;
    std::vector<Met> met;
    std::vector<DrawItem> items;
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
