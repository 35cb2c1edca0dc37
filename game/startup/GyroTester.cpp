// GyroTester: turn accumulation from the gyroscope's attitude.
#include "game/startup/GyroTester.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

// Sums the gyroscope's turn about x by adding, at each physics step, the signed change since the
// step before. Start stores the first attitude, so the sum begins at 0 whatever the device's pose.
// From 350 to 10 degrees the raw difference is -340, which becomes 20.
float GyroTester::AngleChange(float previous, float current) {
    float d = current - previous;
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

void GyroTester::Start() {
    engine::Input::Gyro().enabled = true;
    previousEuler = engine::Input::Gyro().attitude;
}

void GyroTester::FixedUpdate() {
    const engine::Quaternion attitude = engine::Input::Gyro().attitude;
    gyro += AngleChange(previousEuler.EulerAngles().x, attitude.EulerAngles().x);
    const engine::Vector3 e = attitude.EulerAngles();
    engine::Log::Info("gyro attitude (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ", " +
                      std::to_string(e.z) + ")");
    previousEuler = attitude;
}
