// Handler interfaces the event system looks for on the hit object and its parents.
#pragma once

#include "engine/core/CachedCast.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

// A component implements any of these next to Component; the event system sends an event
// to the first object, from the hit object up through its parents, that has an active and
// enabled component implementing the handler, and to every such component on that object.
// The handlers share it as a virtual base, so it is reached by dynamic_cast alone (a cached
// offset to a virtual base does not hold while its object is being built).
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
// Sent every frame to the selected object (text fields read the keyboard here).
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

// Finds handlers and sends events the way the event system does.
class ExecuteEvents {
public:
    // The first object from `start` up (itself included) with a handler of type T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* start);
    // Calls `fn` on each active, enabled component of `go` implementing T; true if any.
    template <class T, class Fn>
    static bool Execute(GameObject* go, Fn&& fn);
    // Execute on GetEventHandler<T>(start); returns the object that handled it, or null.
    template <class T, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn);
};

template <class T>
GameObject* ExecuteEvents::GetEventHandler(GameObject* start) {
    for (GameObject* go = start; go;) {
        for (auto& c : go->Components())
            if (CachedCast<T>(c.get()) && c->IsActiveAndEnabled()) return go;
        Transform* parent = go->GetTransform()->Parent();
        go = parent ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

template <class T, class Fn>
bool ExecuteEvents::Execute(GameObject* go, Fn&& fn) {
    if (!go) return false;
    // Collect first: a handler may add or destroy components while the event is sent.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components())
        if (CachedCast<T>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(*CachedCast<T>(c));
    return !targets.empty();
}

template <class T, class Fn>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* target = GetEventHandler<T>(start);
    if (target) Execute<T>(target, std::forward<Fn>(fn));
    return target;
}

}  // namespace engine::ui
