// InputInjector: feeds input events to the engine, from the platform layer or from tests.
#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Events are queued and applied in the next input step (FramePhase::Input), in the order
// they were queued, so an event injected before a frame, or during that frame's Events
// phase, is visible in that frame. Finger ids outside 0..255 and unknown keys or buttons are
// ignored. Once a finger has Began or Ended in a frame, its later events wait for the next
// frame, so every press is seen as Began before it is seen as Ended.
class InputInjector {
public:
    static constexpr int MaxFingerId = 255;

    // Positions in screen pixels, origin at the bottom left, y up.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    // Relative motion, for fingers driven by relative mouse motion.
    static void TouchMoveBy(int fingerId, Vector2 delta);
    static void TouchUp(int fingerId);
    static void TouchCancel(int fingerId);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);

    static void MouseMove(Vector2 position);
    // Raw relative motion (pointer locked); summed per frame into Input::MouseDelta.
    static void MouseRelative(Vector2 delta);
    static void MouseButton(int button, bool down);
    static void MouseScroll(Vector2 delta);
    // Text the keyboard typed (UTF-8), as the platform's text-input events give it.
    static void TextInput(std::string utf8);
    static void SetMousePresent(bool present);

    static void SetTouchSupported(bool supported);
    static void SetGyroSupported(bool supported);
    // A reading of the rotation sensor; the unbiased rate is also the reported rate.
    static void SetGyro(Vector3 rotationRateUnbiased, Quaternion attitude = Quaternion::identity(),
                        Vector3 gravity = Vector3(0.0f, -1.0f, 0.0f));

    // Releases every held key and button and cancels every touch (focus lost).
    static void ReleaseAll();
    // Drops queued events and all input state, now.
    static void Clear();
};

}  // namespace engine
