// MainCamera: the play camera: turns touch drags and the gyroscope into view rotation, zooms
// the field of view while aiming down sights, and places the camera for first or third person.
#pragma once

#include <array>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}
class GameProfileData;
class Player;

class MainCamera : public engine::Component {
public:
    static constexpr int MaxFingerId = 255;
    // Below this world height the camera is lifted back up (metres).
    static constexpr float MinCameraHeight = 1.1f;
    // Zoom transition speed: the whole transition takes 1 / 5 seconds.
    static constexpr float ZoomSpeed = 5.0f;

    static engine::Ref<MainCamera> instance;

    MainCamera();

    // Forward direction of the view container (the camera's parent); the camera's own forward
    // when there is no container. Shots travel along it.
    engine::Vector3 LookDirection() const;
    void SetPistolTransform(engine::Transform* transform) { pistol = transform; }
    void SetZoom(bool value) { zoom = value; }
    void ToggleZoom() { zoom = !zoom; }
    bool Zoom() const { return zoom; }
    float ZoomRate() const { return zoomRate; }
    int MoveId() const { return moveid; }

    // Touch aiming over `touches` (this frame's, in order). The frame's own touches are
    // applied by Update; the desktop mapping passes its aiming finger here. Does nothing while
    // the game is paused.
    void AimWithTouches(std::span<const engine::Touch> touches);

    // Turn multiplier of the acceleration setting for a drag of `xDelta` pixels this frame by a
    // finger `distanceFromStart` pixels (horizontally) from where it touched down.
    static float GetAccelerationRate(float xDelta, float distanceFromStart);
    // The distance curve: 0 below 10 pixels, else (0.24107143 x)^1.82 / (65 x).
    static float DistanceAcceleration(float distance);

    // Editor-set.
    engine::Ref<engine::Transform> container;        // pitch in x, yaw in y, degrees
    float sens = 1.0f;                               // global sensitivity scale
    engine::Vector3 camDistance, recoil, maxRecoil;  // not read

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceCamera();
    void AimWithGyro();
    void UpdateFieldOfView();

    engine::Ref<Player> player;
    engine::Ref<engine::Transform> pistol;
    engine::Ref<engine::Camera> camera;
    int moveid = -1;
    bool zoom = false;
    float zoomRate = 0;
    GameProfileData* currentProfile = nullptr;
    std::array<float, MaxFingerId + 1> touchStartXpos{};
};
