// Input: the frame's touches, keys, mouse and gyroscope, read by game code.
#pragma once

#include <span>
#include <string>

#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

// State changes once per frame, in FramePhase::Input (before the UI event system and before
// Update): events queued since the last frame's input step (by the platform in
// FramePhase::Events, or by tests through InputInjector before Harness::Step) become
// visible together. Down and Up flags last exactly that frame; an Ended or Canceled touch
// is reported for one frame and then removed.
class Input {
public:
    // Touches in the order their fingers went down; the span holds until the next input step.
    static int TouchCount();
    // A default Touch (fingerId -1) when `index` is out of range.
    static Touch GetTouch(int index);
    static std::span<const Touch> Touches();
    static bool TouchSupported();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    // Screen pixels, origin at the bottom left, y up; z is 0.
    static Vector3 MousePosition();
    // Raw relative motion of this frame, all of it summed (pixels; y up).
    static Vector2 MouseDelta();
    static Vector2 MouseScrollDelta();
    // UTF-8 text typed during this frame; empty when nothing was typed.
    static const std::string& InputString();
    static bool MousePresent();
    // 0 = left, 1 = right, 2 = middle; the same state as KeyCode::Mouse0 + button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The game may set `enabled`; the readings come from the platform.
    static Gyroscope& Gyro();
    static bool GyroSupported();
};

}  // namespace engine
