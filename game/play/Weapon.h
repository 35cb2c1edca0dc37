// Weapon: the weapon model of a run: idle bob, following the view, shot effects.
#pragma once

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"

class Weapon : public engine::Component {
public:
    static constexpr float BOB_TIME = 4.0f;     // seconds per bob cycle
    static constexpr float BOB_RANGE = 0.004f;  // bob height, metres

    // The shot's sound and effects.
    void Shoot();

    // Editor-set: the muzzle effect's object (a particle system) and the firing animation
    // (state "Fire"); either may be empty.
    engine::Ref<engine::GameObject> particle;
    engine::Ref<engine::Animator> animator;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transform* parent = nullptr;
    float angle = 0;  // bob phase, degrees
    engine::Vector3 parentDefaultPosition;
};
