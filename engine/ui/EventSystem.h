// EventSystem: raycasts pointers (mouse and touches) into the UI and sends pointer events.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

// Each frame, in the input phase (after the input module's own step), the current event
// system reads engine Input: touches when any are down, else the mouse. It raycasts every
// canvas top-most first and sends enter/exit, down/up/click, drag and scroll events to
// handlers on the hit object or its parents (see EventInterfaces.h).
//
// Hit testing: only enabled Graphics with raycastTarget on active objects are hit, inside
// their rectangle and every mask above them. A graphic under a CanvasGroup with
// blocksRaycasts off is never hit. A hit graphic under a non-interactable group still takes
// the hit (so nothing below receives it); selectables there do not react.
class EventSystem : public Component {
public:
    EventSystem() = default;
    ~EventSystem() override;

    // The most recently enabled event system, or null.
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    // Sends deselect to the old and select to the new object.
    void SetSelectedGameObject(GameObject* go);
    bool AlreadySelecting() const { return selecting; }

    // Movement (pixels) before a press turns into a drag.
    int PixelDragThreshold() const { return dragThreshold; }
    void SetPixelDragThreshold(int px) { dragThreshold = px; }

    // True when the pointer (mouse: -1, or a finger id) is over a UI raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Every raycast target under a screen point, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    // One input step: reads engine Input and sends events. Called by the frame hook.
    void Process();

    // Direct pointer feed, bypassing engine Input (tests of the event system itself, and the
    // fallback of UiTest): the pointer's state for this step.
    void ProcessPointer(int pointerId, Vector2 position, bool pressedThisFrame,
                        bool releasedThisFrame, Vector2 scrollDelta = {});

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

private:
    PointerEventData& GetPointer(int id);
    void ProcessPress(PointerEventData& p, bool pressed, bool released);
    void ProcessMove(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
    void SendUpdateSelected();

    Ref<GameObject> selected;
    bool selecting = false;
    int dragThreshold = 10;
    std::map<int, PointerEventData> pointers;
    long enableSerial = 0;
};

}  // namespace engine::ui
