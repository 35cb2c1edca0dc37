// Touch: one finger on the screen as seen during the current frame.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;       // 0..255, stable while the finger stays down
    Vector2 position;        // screen pixels, origin at the bottom left, y up
    Vector2 deltaPosition;   // motion during this frame, pixels; zero in Began
    float deltaTime = 0.0f;  // unscaled seconds since the touch last changed
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;  // taps in quick succession at about the same place
};

}  // namespace engine
