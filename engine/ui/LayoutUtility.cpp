// Layout sizes from layout elements, and the two-pass (widths, then heights) rebuild.
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

enum class Prop { Min, Preferred, Flexible };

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
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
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

template <class Fn>
void ForElements(RectTransform* rt, Fn fn) {
    std::vector<Component*> comps;
    for (auto& c : rt->GetGameObject()->Components()) comps.push_back(c.get());
    for (Component* c : comps)
        if (auto* e = dynamic_cast<ILayoutElement*>(c); e && c->IsActiveAndEnabled()) fn(e);
}

template <class Fn>
void ForControllers(RectTransform* rt, Fn fn) {
    std::vector<Component*> comps;
    for (auto& c : rt->GetGameObject()->Components()) comps.push_back(c.get());
    // Self controllers first: a fitter sizes the object before its group places children.
    for (Component* c : comps)
        if (auto* s = dynamic_cast<ILayoutSelfController*>(c); s && c->IsActiveAndEnabled()) fn(s);
    for (Component* c : comps)
        if (auto* g = dynamic_cast<ILayoutController*>(c);
            g && !dynamic_cast<ILayoutSelfController*>(c) && c->IsActiveAndEnabled())
            fn(g);
}

void CalcInputs(RectTransform* rt, int axis) {
    if (!Active(rt)) return;
    for (Transform* child : rt->Children()) CalcInputs(dynamic_cast<RectTransform*>(child), axis);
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
    for (Transform* child : children) SetLayout(dynamic_cast<RectTransform*>(child), axis);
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
