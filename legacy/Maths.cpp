// Maths: the sign, tolerance and clamp helpers the legacy targets use.
#include "legacy/Maths.h"

#include <cmath>

int Maths::Sign(float a) {
    if (a > 0) return 1;
    if (a < 0) return -1;
    return 0;
}

int Maths::Sign(int a) {
    return (a > 0) - (a < 0);
}

bool Maths::FloatEquals(float a, float b, float threshold) {
    return std::fabs(a - b) < threshold;
}

float Maths::Clamp(float value, float min, float max, bool& clamped) {
    clamped = true;
    if (value < min) return min;
    if (value > max) return max;
    clamped = false;
    return value;
}
