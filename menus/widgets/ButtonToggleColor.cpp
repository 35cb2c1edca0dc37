// ButtonToggleColor: instant or tweened recolouring.
#include "menus/widgets/ButtonToggleColor.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

// Recolours the graphics of each set to that set's on or off colour, at once or over TimeFade. The
// button lookup runs once and a missing button is remembered too, so one added later is not found.
engine::ui::Button* ButtonToggleColor::Button() {
    if (!looked) {
        looked = true;
        backingButton = GetGameObject()->GetComponent<engine::ui::Button>();
    }
    return backingButton.Get();
}

void ButtonToggleColor::SetState(bool state, bool instant) {
    for (ToggleGraphics& set : graphics) {
        engine::Color color = state ? set.colorOn : set.colorOff;
        for (auto& g : set.graphics) {
            if (!g) continue;
            // A fade still running would go on writing its own colour over the new one.
            engine::Tweens::Kill(g.Get());
            if (instant)
                g->SetColor(color);
            else
                engine::UiTweens::Color(g.Get(), color, TimeFade);
        }
    }
}
