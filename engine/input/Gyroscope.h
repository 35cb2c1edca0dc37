// Gyroscope: the device's rotation sensor as the platform last reported it.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct Gyroscope {
    // Set by the game to ask for readings; while false the rates read as zero.
    bool enabled = false;
    Vector3 rotationRate;                 // radians per second, as reported
    Vector3 rotationRateUnbiased;         // radians per second, drift removed
    Quaternion attitude;                  // device orientation
    Vector3 gravity{0.0f, -1.0f, 0.0f};   // in g, device space
    Vector3 userAcceleration;             // in g, gravity removed
    float updateInterval = 1.0f / 60.0f;  // seconds
};

}  // namespace engine
