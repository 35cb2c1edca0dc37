// TargetHumanInputStrafe: a human tracking target moved like a player holding strafe keys:
// it accelerates, turns at drawn times, and now and then jumps or crouches. Crouching lowers
// the body and head. Bounded to +-moveRange in x at its spawn depth.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/TargetHumanTrack.h"

class TargetHumanInputStrafe : public TargetHumanTrack {
public:
    static constexpr float Gravity = 9.81f;
    static constexpr float ChanceCheckTime = 0.5f;  // seconds between jump and crouch rolls
    static constexpr float CrouchSpeed = 3.0f;      // crouch state per second

    void Init() override;
    void Hit(bool headShot, float scoreTimer) override { TrackHit(headShot, scoreTimer); }

    float accel = 20;
    float speed = 5;
    float moveRange = 4;
    float jumpForce = 5;
    float jumpChance = 0.2f;    // 0..1 per roll
    float crouchChance = 0.2f;  // 0..1 per roll
    float crouchSize = 0.5f;    // crouched height as a fraction of the standing one
    engine::Vector2 turnTimeRange{0.3f, 0.8f};
    engine::Vector2 crouchTimeRange{0.2f, 0.6f};

    // The simulated player.
    float xAxis = 1;
    float vx = 0;
    float yVelocity = 0;
    float turnTimer = 0;
    float crouchTimer = 0;
    float chanceTimer = 0;
    float crouchState = 0;  // 0 standing .. 1 crouched
    bool grounded = true;
    bool crouching = false;
    bool wishJump = false;
    bool wishCrouch = false;
    engine::Vector3 spawnPosition;

protected:
    void Update() override;
    // The timers, strafe input, crouch and jump of one step (velocities only).
    void StepPlayer(float y, float dt);
    // The crouch pose from the values recorded at Init.
    void ApplyCrouch();

private:
    engine::Vector3 bodyScale{1, 1, 1};
    engine::Vector3 bodyPosition;
    engine::Vector3 headPosition;
};
