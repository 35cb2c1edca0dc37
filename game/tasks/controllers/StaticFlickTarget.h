// Helpers shared by the static-target flicking tasks: their one target kind and field draws.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "game/targets/TargetSpawnData.h"

struct StaticFlickTarget {
    // A 1-HP sphere worth 100, damage multiplier 1, with (when `sizeRange` is given) a random
    // size, and a hit value falling from 2000 to 1000 over its first 4 seconds.
    static std::vector<TargetSpawnData> Definition(float baseScale,
                                                   std::optional<engine::Vector2> sizeRange);
    // A random float between -width/2 and width/2, both included.
    static float RandomAcross(float width);
    // A random float between the two ends of `range`, both included.
    static float RandomIn(engine::Vector2 range);
    // A random whole angle 0..359, in radians.
    static float RandomWholeAngle();
    // True when no target collider lies within `radius` of `point`.
    static bool IsFree(engine::Vector3 point, float radius, int bufferSize);
};
