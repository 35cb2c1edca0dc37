// Layout sizes from layout elements, and the two-pass (widths, then heights) rebuild.
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

enum class Prop { Min, Preferred, Flexible };

// The rebuild runs every frame and plain cross casts to the layout interfaces cost more than
// the layout itself, hence the cached casts.
RectTransform* AsRect(Transform* t) {
    return CachedCast<RectTransform>(t);
}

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

// The value of the highest-priority element that sets a property; among equal priorities the
// largest.
struct Best {
    float value;
    int priority = std::numeric_limits<int>::min();
    void Offer(float v, int prio) {
        if (v < 0) return;  // not set by this element
        if (prio > priority) {
            value = v;
            priority = prio;
        } else if (prio == priority && v > value) {
            value = v;
        }
    }
};

// Calls fn(element, priority) for each active layout element on the object.
template <class Fn>
void ForActiveElements(const RectTransform* rect, Fn fn) {
    for (auto& c : rect->GetGameObject()->Components()) {
        auto* e = CachedCast<ILayoutElement>(c.get());
        if (e && c->IsActiveAndEnabled()) fn(e, e->LayoutPriority());
    }
}

float LayoutProperty(const RectTransform* rect, Prop p, int axis, float defaultValue) {
    if (!rect) return defaultValue;
    Best best{defaultValue};
    ForActiveElements(rect,
                      [&](ILayoutElement* e, int prio) { best.Offer(Get(e, p, axis), prio); });
    return best.value;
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
        if (auto* e = CachedCast<ILayoutElement>(c); e && c->IsActiveAndEnabled()) fn(e);
    }
}

template <class Fn>
void ForControllers(RectTransform* rt, Fn fn) {
    auto& comps = rt->GetGameObject()->Components();
    const size_t countBefore = comps.size();
    bool others = false;  // a controller that is not a self controller (most objects have none)
    // Self controllers first: a fitter sizes the object before its group places children.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!CachedCast<ILayoutController>(c)) continue;
        auto* s = CachedCast<ILayoutSelfController>(c);
        others = others || !s;
        if (s && c->IsActiveAndEnabled()) fn(s);
    }
    if (!others && comps.size() == countBefore) return;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        auto* g = CachedCast<ILayoutController>(c);
        if (g && !CachedCast<ILayoutSelfController>(c) && c->IsActiveAndEnabled()) fn(g);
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

// The children lists SetLayout walks, one above the other (deeper objects' on top): a copy of
// each object's children, as a controller may move children while they are laid out, kept in
// storage that later rebuilds reuse.
std::vector<Transform*>& ChildStack() {
    static std::vector<Transform*> stack;
    return stack;
}

void SetLayout(RectTransform* rt, int axis) {
    if (!Active(rt)) return;
    ForControllers(rt, [axis](ILayoutController* c) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    });
    std::vector<Transform*>& stack = ChildStack();
    const size_t begin = stack.size();
    stack.insert(stack.end(), rt->Children().begin(), rt->Children().end());
    const size_t end = stack.size();
    // Indexes, not iterators: the deeper calls grow the stack and may move it.
    struct Pop {
        std::vector<Transform*>& stack;
        size_t begin;
        ~Pop() { stack.resize(begin); }
    } pop{stack, begin};
    for (size_t i = begin; i < end; ++i) SetLayout(AsRect(stack[i]), axis);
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

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    if (!rect) return {};
    Best min{0.0f}, preferred{0.0f}, flexible{0.0f};
    ForActiveElements(rect, [&](ILayoutElement* e, int prio) {
        min.Offer(Get(e, Prop::Min, axis), prio);
        preferred.Offer(Get(e, Prop::Preferred, axis), prio);
        flexible.Offer(Get(e, Prop::Flexible, axis), prio);
    });
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    CalcInputs(root, 0);
    SetLayout(root, 0);
    CalcInputs(root, 1);
    SetLayout(root, 1);
}

}  // namespace engine::ui
