// Maths: the sign, tolerance and clamp helpers the legacy targets use.
#pragma once

class Maths {
public:
    static constexpr float EQUALS_THRESHOLD = 0.001f;

    // -1, 0 or +1; 0 only for exactly 0 (and for NaN, which has no sign to report).
    static int Sign(float a);
    static int Sign(int a);
    // True when |a - b| is below the threshold.
    static bool FloatEquals(float a, float b, float threshold = EQUALS_THRESHOLD);
    // `value` limited to min..max; `clamped` tells whether it had to be limited.
    static float Clamp(float value, float min, float max, bool& clamped);
};
