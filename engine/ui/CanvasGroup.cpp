// CanvasGroup: effective alpha, interactable and raycast blocking through the ancestors.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float a) {
    alpha = Mathf::Clamp01(a);
}

// A group of alpha 0.5 under one of 0.8 gives 0.4. A null object, or one with no enabled group on
// the way up, gives the defaults: 1, true, true.
CanvasGroup::State CanvasGroup::Resolve(const GameObject* go) {
    State s;
    for (const GameObject* cur = go; cur;) {
        bool stop = false;
        for (auto& c : cur->Components()) {
            auto* g = CachedCast<CanvasGroup>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Sets a flag instead of leaving at once, so other groups on the same object still
            // count.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
        Transform* p = cur->GetTransform()->Parent();
        cur = p ? p->GetGameObject() : nullptr;
    }
    return s;
}

}  // namespace engine::ui
