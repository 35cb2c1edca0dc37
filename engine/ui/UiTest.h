// UiTest: helpers for headless tests that find, click and read UI objects by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

// Names are object names, or paths "Parent/Child" (each part an object name; the first part
// may be any object). Only objects active in the hierarchy are found; the first in creation
// order wins.
class UiTest {
public:
    static GameObject* Find(std::string_view nameOrPath);
    // Screen-space centre of the object's rectangle (after layout).
    static Vector2 CenterOf(std::string_view nameOrPath);
    static Vector2 CenterOf(const GameObject* go);

    // Clicks at the object's centre as a player would: mouse move, press, release through
    // engine Input, two frames run (Frame::Run with `frameSeconds`). Whatever is top-most there
    // gets the click. False when the object is not found. An EventSystem is created if none.
    static bool Click(std::string_view nameOrPath, float frameSeconds = 1.0f / 60.0f);
    static bool ClickAt(Vector2 screenPoint, float frameSeconds = 1.0f / 60.0f);
    // The same click sent straight to the event system (no engine Input, no frames run).
    static bool ClickDirect(std::string_view nameOrPath);
    // Drags from one screen point to another over `steps` frames through engine Input.
    static void Drag(Vector2 from, Vector2 to, int steps = 5, float frameSeconds = 1.0f / 60.0f);

    // True when a raycast at the object's centre hits the object or one of its descendants
    // first (nothing covers it).
    static bool IsTopMostAtCenter(std::string_view nameOrPath);

    // The text property of the Text on the object (or its first Text child, or an
    // InputField's text); empty when there is none.
    static std::string TextOf(std::string_view nameOrPath);
    // The same, as shown: rich-text tags removed.
    static std::string DisplayedTextOf(std::string_view nameOrPath);

    // Makes sure an EventSystem exists.
    static void EnsureEventSystem();
};

}  // namespace engine::ui
