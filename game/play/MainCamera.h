// MainCamera: the play camera: places the view container on the player and gives the view
// direction shots travel along.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class Player;

class MainCamera : public engine::Component {
public:
    static engine::Ref<MainCamera> instance;

    MainCamera();

    // Forward direction of the view container (the camera's parent); the camera's own forward
    // when there is no container.
    engine::Vector3 LookDirection() const;
    void SetPistolTransform(engine::Transform* transform) { pistol = transform; }
    void SetZoom(bool value) { zoom = value; }
    void ToggleZoom() { zoom = !zoom; }
    bool Zoom() const { return zoom; }

    // Editor-set: carries the view rotation (pitch in x, yaw in y, degrees).
    engine::Ref<engine::Transform> container;
    float sens = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<Player> player;
    engine::Ref<engine::Transform> pistol;
    bool zoom = false;
};
