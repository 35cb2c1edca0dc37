// UI tween shortcuts.
#include "engine/tween/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The getters and setters capture raw pointers: SetTarget stops the tween before they could
// run on a destroyed component.
Tween UiTweens::Fade(ui::CanvasGroup* g, float endAlpha, float duration) {
    // The getter reads the group's own alpha, not the one combined with its ancestors. SetAlpha
    // clamps to 0..1, so an `endAlpha` of 1.5 ends at 1.
    if (!g) return {};
    return Tween::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha,
                     duration)
        .SetTarget(g);
}

// The setter reads the colour again at each step and replaces just the alpha, so red, green and
// blue may be changed by other code during the fade. A Color tween on the same graphic writes
// alpha too, so the two would overwrite each other's alpha.
Tween UiTweens::Fade(ui::Graphic* g, float endAlpha, float duration) {
    if (!g) return {};
    return Tween::To([g] { return g->GetColor().a; },
                     [g](float a) { g->SetColor(g->GetColor().WithAlpha(a)); }, endAlpha, duration)
        .SetTarget(g);
}

// The type is written engine::Color because inside this class plain Color names the method.
Tween UiTweens::Color(ui::Graphic* g, engine::Color end, float duration) {
    if (!g) return {};
    return Tween::To([g] { return g->GetColor(); }, [g](engine::Color c) { g->SetColor(c); }, end,
                     duration)
        .SetTarget(g);
}

Tween UiTweens::AnchorPos(ui::RectTransform* r, Vector2 end, float duration) {
    if (!r) return {};
    return Tween::To([r] { return r->AnchoredPosition(); },
                     [r](Vector2 v) { r->SetAnchoredPosition(v); }, end, duration)
        .SetTarget(r);
}

Tween UiTweens::SizeDelta(ui::RectTransform* r, Vector2 end, float duration) {
    if (!r) return {};
    return Tween::To([r] { return r->SizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, end,
                     duration)
        .SetTarget(r);
}

}  // namespace engine
