// CanvasExtensions: the one way a screen shows or hides a panel (a canvas group).
#pragma once

namespace engine::ui {
class CanvasGroup;
}

class CanvasExtensions {
public:
    // Alpha 1 or 0 at once; interactable and blocks-raycasts both set to `visible`.
    static void SetVisible(engine::ui::CanvasGroup* group, bool visible);
    // Alpha faded to 1 or 0 over `time` seconds; interactable and blocks-raycasts set at once,
    // so a panel fading out stops taking input on the first frame of its fade. A new call
    // replaces a fade still running on the same group.
    static void SetVisible(engine::ui::CanvasGroup* group, bool visible, float time);
};
