// EventSystem: pointer raycasting over the canvases and pointer event dispatch.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/internal/UiInternal.h"

namespace engine::ui {
namespace {

// Turns mouse and touch input into UI events each time Process runs. Each pointer id has a
// PointerEventData in a map, which carries press, drag and hover state between frames.
// ProcessPointer raycasts, then handles press, hover, drag and scroll, in that order; the selected
// object gets its own update event after the pointers. Handlers may destroy objects, even this
// system, so targets are kept in Refs and read again between steps. Enabled systems share one
// list, whose last entry is the current one.
constexpr double kDoubleClickSeconds = 0.3;

// Edges count as inside, and an item without a clip accepts any point.
bool InClip(const internal::DrawItem& item, Vector2 p) {
    if (!item.clipped) return true;
    const Rect& r = item.clip;
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

GameObject* ParentObject(GameObject* go) {
    Transform* p = go ? go->GetTransform()->Parent() : nullptr;
    return p ? p->GetGameObject() : nullptr;
}

}  // namespace

EventSystem::~EventSystem() {
    std::erase(internal::EventSystems(), this);
}

// The system enabled last wins; when it is disabled the one before it takes over, and null means
// none is enabled.
EventSystem* EventSystem::Current() {
    auto& list = internal::EventSystems();
    return list.empty() ? nullptr : list.back();
}

void EventSystem::OnEnable() {
    auto& list = internal::EventSystems();
    // Removed before being added, so a system appears once and enabling it moves it to the end.
    std::erase(list, this);
    list.push_back(this);
    UiSystem::EnsureHooks();
}

void EventSystem::OnDisable() {
    // Pointer state stays: this may run inside an event this system is sending.
    std::erase(internal::EventSystems(), this);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // A select or deselect handler that calls back in here is ignored, which prevents endless
    // recursion.
    if (selecting) return;
    selecting = true;
    if (go != selected.Get()) {
        BaseEventData data;
        // The old object is told while it is still the selection; the new one is told after it has
        // been stored.
        ExecuteEvents::Execute<IDeselectHandler>(selected.Get(),
                                                 [&](IDeselectHandler& h) { h.OnDeselect(data); });
        selected = go;
        ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
    }
    selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    // Kept from call to call, so that each frame's walk writes into memory the last one used
    // rather than into a vector grown afresh. Nothing called below walks the tree again.
    static std::vector<internal::DrawItem> items;
    internal::CollectDrawItems(items);
    std::vector<RaycastResult> out;
    // Later items are drawn on top, so walking backwards puts the topmost hit first, which is the
    // one ProcessPointer uses.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const internal::DrawItem& item = items[size_t(i)];
        Graphic* g = item.graphic;
        if (!g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
        RectTransform* rt = g->GetRectTransform();
        // The clip test first: it is a rectangle test, the rectangle test is not.
        if (!rt || !InClip(item, p) || !rt->ContainsScreenPoint(p)) continue;
        if (!CanvasGroup::BlocksRaycastsAt(g->GetGameObject())) continue;
        if (!g->IsRaycastLocationValid(p)) continue;
        RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.graphic = g;
        r.depth = i;
        r.sortingOrder = item.canvas ? item.canvas->SortingOrder() : 0;
        r.screenPosition = p;
        out.push_back(r);
    }
    return out;
}

// Reads the hover kept from the last processing instead of raycasting again. The mouse is id -1; a
// finger's entry is erased on release, so it then gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && bool(it->second.pointerEnter);
}

PointerEventData& EventSystem::GetPointer(int id) {
    auto [it, inserted] = pointers.try_emplace(id);
    if (inserted) it->second.pointerId = id;
    return it->second;
}

void EventSystem::Process() {
    if (!IsActiveAndEnabled()) return;
    if (Input::TouchCount() > 0) {
        for (const Touch& t : Input::Touches()) {
            // A negative finger id could share an entry with the mouse, which uses -1.
            if (t.fingerId < 0 || t.fingerId > 255) continue;
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            ProcessPointer(t.fingerId, t.position, pressed, released);
            // Finger ids can be reused, so the next touch must not inherit this one's position or
            // hover.
            if (released) pointers.erase(t.fingerId);
        }
    } else if (Input::MousePresent()) {
        Vector3 m = Input::MousePosition();
        // Only button 0 is read for the mouse, which matches ProcessPointer marking each event as
        // Left.
        ProcessPointer(-1, Vector2(m.x, m.y), Input::GetMouseButtonDown(0),
                       Input::GetMouseButtonUp(0), Input::MouseScrollDelta());
    }
    SendUpdateSelected();
}

void EventSystem::SendUpdateSelected() {
    if (GameObject* go = selected.Get()) {
        BaseEventData data;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            go, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
}

void EventSystem::ProcessPointer(int id, Vector2 position, bool pressed, bool released,
                                 Vector2 scroll) {
    Ref<EventSystem> self(this);
    PointerEventData& p = GetPointer(id);
    // A pointer seen for the first time has no earlier position. Without this test, one first
    // appearing at {800, 600} would report a move of that size.
    bool known = p.clickTime != 0 || p.pointerEnter || p.position != Vector2::zero();
    p.delta = known ? position - p.position : Vector2::zero();
    p.position = position;
    p.scrollDelta = scroll;
    p.button = PointerEventData::InputButton::Left;
    std::vector<RaycastResult> hits = RaycastAll(position);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    bool touch = id >= 0;
    // A finger has no hover before it lands, so enter is sent here to arrive ahead of down.
    if (touch && pressed) HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
    ProcessPress(p, pressed, released);
    // A handler may have destroyed this system, and p lives in its map, so neither may be touched
    // after that. The same check follows each later step that sends events.
    if (!self) return;
    if (touch && released)
        HandleEnterExit(p, nullptr);
    else
        ProcessMove(p);
    if (!self) return;
    ProcessDrag(p);
    if (!self) return;
    if (p.IsScrolling()) {
        GameObject* cur = p.pointerCurrentRaycast.gameObject.Get();
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(cur,
                                                        [&](IScrollHandler& h) { h.OnScroll(p); });
    }
}

void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released) {
    GameObject* cur = p.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        p.eligibleForClick = true;
        p.delta = Vector2::zero();
        p.dragging = false;
        p.useDragThreshold = true;
        p.pressPosition = p.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        // Pressing elsewhere than the selection deselects it.
        if (ExecuteEvents::GetEventHandler<ISelectHandler>(cur) != selected.Get())
            SetSelectedGameObject(nullptr);
        // Read again because a deselect handler may have destroyed the object that was hit.
        cur = p.pointerCurrentRaycast.gameObject.Get();
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            cur, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        // With no down handler, the object that would take a click is remembered instead, so that
        // release can match it.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(cur);
        double now = Time::UnscaledTime();
        // Counts from the previous press and needs the same object to have taken the last click.
        // Presses at 1.0 and 1.2 seconds give a count of 2; a next one at 1.6 is 0.4 later and
        // starts again at 1.
        if (newPressed && newPressed == p.pointerClick.Get() &&
            now - p.clickTime < kDoubleClickSeconds)
            ++p.clickCount;
        else
            p.clickCount = 1;
        p.clickTime = now;
        p.pointerPress = newPressed;
        p.rawPointerPress = cur;
        // Only a candidate so far: ProcessDrag starts the drag once the pointer has moved far
        // enough.
        GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(cur);
        p.pointerDrag = drag;
        if (drag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    }
    // Not an else, since a quick tap can press and release within one frame.
    if (released) {
        cur = p.pointerCurrentRaycast.gameObject.Get();
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(cur);
        GameObject* press = p.pointerPress.Get();
        // A click needs the release to land on the same handler as the press, so sliding off a
        // button before letting go cancels it.
        if (press && press == upHandler && p.eligibleForClick) {
            p.pointerClick = press;
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
        } else if (p.pointerDrag && p.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(cur,
                                                          [&](IDropHandler& h) { h.OnDrop(p); });
        }
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
        // Sent after any drop, while pointerDrag is still set so that both handlers can read what
        // was dragged.
        if (p.pointerDrag && p.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.Get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        p.dragging = false;
        p.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessMove(PointerEventData& p) {
    HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    if (!p.IsPointerMoving() || !p.pointerDrag) return;
    if (!p.dragging) {
        float t = float(dragThreshold);
        // Squared lengths avoid a square root. With a threshold of 10, a move of {6, 8} gives 36 +
        // 64 = 100 and starts the drag.
        if (!p.useDragThreshold || (p.pressPosition - p.position).SqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                p.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
        }
    }
    if (p.dragging) {
        // When another object takes over, such as a scroll view around a pressed button, the
        // pressed one gets its up event now and loses the click. If one object handles both, the
        // click stays possible.
        if (p.pointerPress.Get() != p.pointerDrag.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.Get(),
                                             [&](IDragHandler& h) { h.OnDrag(p); });
    }
}

void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    auto exitAll = [&] {
        // Works on a copy with the original already cleared, since the exit handlers receive p and
        // could change the list during the loop.
        std::vector<Ref<GameObject>> hovered = p.hovered;
        p.hovered.clear();
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        p.pointerEnter = nullptr;
    };
    // Also taken when the old object is gone: pointerEnter then reads null, and any surviving
    // parents in hovered still get their exit.
    if (!newEnter || !p.pointerEnter) {
        exitAll();
        if (!newEnter) return;
    }
    if (p.pointerEnter.Get() == newEnter) return;
    // The nearest object that is an ancestor of both (or itself) keeps its hover.
    GameObject* common = nullptr;
    for (GameObject* a = p.pointerEnter.Get(); a && !common; a = ParentObject(a))
        for (GameObject* b = newEnter; b; b = ParentObject(b))
            if (a == b) {
                common = a;
                break;
            }
    // Moving from Panel/A/Text to Panel/B sends exit to Text and A and enter to B, while Panel,
    // the common ancestor, gets neither.
    for (GameObject* t = p.pointerEnter.Get(); t && t != common; t = ParentObject(t)) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            t, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        // Drops entries for destroyed objects too, so they do not pile up.
        std::erase_if(p.hovered, [t](const Ref<GameObject>& r) { return r.Get() == t || !r; });
    }
    // Stored between the exits and the enters, so enter handlers already see the new object.
    p.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common; t = ParentObject(t)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
        p.hovered.emplace_back(t);
    }
}

}  // namespace engine::ui
