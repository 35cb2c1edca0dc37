// Graphic: colour, tint and the canvas it belongs to.
#include "engine/ui/Graphic.h"

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The cast goes through CachedCast because painting and layout ask for this often; callers such as
// Image check the result for null.
RectTransform* Graphic::GetRectTransform() const {
    return CachedCast<RectTransform>(GetTransform());
}

// Walks up the parents from this object. A canvas that is disabled or inactive is passed over, so
// one further up can be returned.
Canvas* Graphic::GetCanvas() const {
    for (Transform* t = GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled())
            return c;
    return nullptr;
}

// With useAlpha off the current tint alpha stays, so an earlier CrossFadeAlpha is kept.
void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
    tint = useAlpha ? target : Color(target.r, target.g, target.b, tint.a);
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) {
    tint.a = alpha;
}

Color Graphic::DrawColor() const {
    return DrawColor(CanvasGroup::EffectiveAlpha(GetGameObject()));
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine::ui
