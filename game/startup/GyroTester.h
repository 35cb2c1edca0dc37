// GyroTester: diagnostic sum of the gyroscope's turn about its first Euler axis.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class GyroTester : public engine::Component {
public:
    float gyro = 0;         // accumulated degrees
    engine::Vector3 euler;  // not read
    engine::Quaternion previousEuler;

    // The change from `previous` to `current` degrees (both 0..360), in -180..180.
    static float AngleChange(float previous, float current);

protected:
    void Start() override;
    void FixedUpdate() override;
};
