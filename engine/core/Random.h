// The shared uniform random generator (xorshift128), seedable.
#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Random {
public:
    static void InitState(int32_t seed);
    struct State {
        uint32_t s0, s1, s2, s3;
    };
    static State GetState();
    static void SetState(State s);

    // 0..1, both ends included.
    static float Value();
    // min..max, both ends included.
    static float Range(float min, float max);
    // min..max-1: the top is excluded; min when min == max. With max < min: max+1..min.
    static int Range(int min, int max);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion Rotation();
    static uint32_t NextUInt();
};

}  // namespace engine
