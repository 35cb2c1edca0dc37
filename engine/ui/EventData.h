// Data passed to UI event handlers: raycast results and pointer event data.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;  // the hit graphic's object
    Ref<Graphic> graphic;
    int depth = 0;  // draw position among all UI graphics (higher is on top)
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool IsValid() const { return bool(gameObject); }
};

// Objects held here may be destroyed between frames; they then read as null.
struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // -1 left mouse, -2 right, -3 middle; touches use their finger id
    InputButton button = InputButton::Left;
    Vector2 position;  // screen pixels, origin bottom left, y up
    Vector2 delta;     // since the previous frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    double clickTime = 0;  // unscaled time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // object under the pointer that received enter
    Ref<GameObject> pointerPress;     // object that received down (or the click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at press, handler or not
    Ref<GameObject> pointerDrag;      // object receiving drag events
    Ref<GameObject> pointerClick;     // object that received the last click
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine::ui
