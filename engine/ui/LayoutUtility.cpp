// Layout sizes from layout elements, and the two-pass (widths, then heights) rebuild.
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

enum class Prop { Min, Preferred, Flexible };

// What a component is to the layout, found once per component: the rebuild runs every frame
// and cross casts to the layout interfaces cost more than the layout itself.
struct LayoutKinds {
    ILayoutElement* element = nullptr;
    ILayoutSelfController* self = nullptr;
    ILayoutController* controller = nullptr;  // a controller that is not a self controller
    RectTransform* rect = nullptr;
};

const LayoutKinds& KindsOf(Component* c) {
    // Keyed by instance id, which is never reused, so a destroyed component's entry is never
    // read again; the table is dropped whole when it grows large.
    static std::unordered_map<int, LayoutKinds> cache;
    if (cache.size() > 65536) cache.clear();
    auto [it, inserted] = cache.try_emplace(c->GetInstanceID());
    if (inserted) {
        LayoutKinds& k = it->second;
        k.element = dynamic_cast<ILayoutElement*>(c);
        k.self = dynamic_cast<ILayoutSelfController*>(c);
        if (!k.self) k.controller = dynamic_cast<ILayoutController*>(c);
        k.rect = dynamic_cast<RectTransform*>(c);
    }
    return it->second;
}

RectTransform* AsRect(Transform* t) { return t ? KindsOf(t).rect : nullptr; }

float Get(const ILayoutElement* e, Prop p, int axis) {
    switch (p) {
        case Prop::Min:
            return axis == 0 ? e->MinWidth() : e->MinHeight();
        case Prop::Preferred:
            return axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
        case Prop::Flexible:
        default:
            return axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
    }
}

float LayoutProperty(const RectTransform* rect, Prop p, int axis, float defaultValue) {
    if (!rect) return defaultValue;
    float best = defaultValue;
    int bestPriority = std::numeric_limits<int>::min();
    for (auto& c : rect->GetGameObject()->Components()) {
        auto* e = KindsOf(c.get()).element;
        if (!e || !c->IsActiveAndEnabled()) continue;
        float v = Get(e, p, axis);
        if (v < 0) continue;  // not set by this element
        int prio = e->LayoutPriority();
        if (prio > bestPriority) {
            best = v;
            bestPriority = prio;
        } else if (prio == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

bool Active(RectTransform* rt) {
    return rt && rt->GetGameObject()->ActiveInHierarchy();
}

// Index loops over the live list: a callback that adds a component moves the list, not the
// components.
template <class Fn>
void ForElements(RectTransform* rt, Fn fn) {
    auto& comps = rt->GetGameObject()->Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* e = KindsOf(c).element; e && c->IsActiveAndEnabled()) fn(e);
    }
}

template <class Fn>
void ForControllers(RectTransform* rt, Fn fn) {
    auto& comps = rt->GetGameObject()->Components();
    // Self controllers first: a fitter sizes the object before its group places children.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* s = KindsOf(c).self; s && c->IsActiveAndEnabled()) fn(s);
    }
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* g = KindsOf(c).controller; g && c->IsActiveAndEnabled()) fn(g);
    }
}

void CalcInputs(RectTransform* rt, int axis) {
    if (!Active(rt)) return;
    for (Transform* child : rt->Children()) CalcInputs(AsRect(child), axis);
    ForElements(rt, [axis](ILayoutElement* e) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    });
}

void SetLayout(RectTransform* rt, int axis) {
    if (!Active(rt)) return;
    ForControllers(rt, [axis](ILayoutController* c) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    });
    std::vector<Transform*> children = rt->Children();
    for (Transform* child : children) SetLayout(AsRect(child), axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, Prop::Min, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return std::max(GetMinSize(rect, axis), LayoutProperty(rect, Prop::Preferred, axis, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, Prop::Flexible, axis, 0.0f);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    CalcInputs(root, 0);
    SetLayout(root, 0);
    CalcInputs(root, 1);
    SetLayout(root, 1);
}

}  // namespace engine::ui
