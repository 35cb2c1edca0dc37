// Tween shortcuts for UI types: canvas-group fades, graphic colours, rect positions and sizes.
#pragma once

#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace engine {

class UiTweens {
public:
    // Each shortcut targets its component (see Tween::SetTarget).
    static Tween Fade(ui::CanvasGroup* group, float endAlpha, float duration);
    static Tween Fade(ui::Graphic* graphic, float endAlpha, float duration);
    static Tween Color(ui::Graphic* graphic, engine::Color end, float duration);
    static Tween AnchorPos(ui::RectTransform* rect, Vector2 end, float duration);
    static Tween SizeDelta(ui::RectTransform* rect, Vector2 end, float duration);
};

}  // namespace engine
