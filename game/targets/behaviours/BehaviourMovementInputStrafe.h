// BehaviourMovementInputStrafe: a simulated player strafing along x inside an area, jumping and
// crouching at random.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

class BehaviourMovementInputStrafe : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementInputStrafe)
        Settings(float acceleration, float speed, float jumpPower, float crouchSpeed,
                 float chanceCheckTime, float gravityModifier, int jumpChance, int crouchChance,
                 engine::Vector2 moveArea, engine::Vector2 turnTimeRange,
                 engine::Vector2 crouchTimeRange)
            : acceleration(acceleration),
              speed(speed),
              jumpPower(jumpPower),
              crouchSpeed(crouchSpeed),
              chanceCheckTime(chanceCheckTime),
              gravityModifier(gravityModifier),
              jumpChance(jumpChance),
              crouchChance(crouchChance),
              moveArea(moveArea),
              turnTimeRange(turnTimeRange),
              crouchTimeRange(crouchTimeRange) {}
        float acceleration;               // units per second squared
        float speed;                      // top strafe speed
        float jumpPower;                  // upward speed at take-off
        float crouchSpeed;                // crouch rate change per second
        float chanceCheckTime;            // seconds between crouch/jump rolls
        float gravityModifier;            // times 9.81
        int jumpChance;                   // percent per roll
        int crouchChance;                 // percent per roll
        engine::Vector2 moveArea;         // x bounds
        engine::Vector2 turnTimeRange;    // seconds between strafe reversals
        engine::Vector2 crouchTimeRange;  // seconds a crouch lasts
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementInputStrafe)

    TargetBehaviourFlags BehaviourFlags() const override {
        return {BehaviourFlag::Position, BehaviourFlag::Crouch};
    }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float xAxis = 0;  // +1 or -1: the strafe key held
    float yVelocity = 0;
    float turnTimer = 0;
    float crouchTimer = 0;
    float chanceTimer = 0;
    float groundHeight = 0;
    engine::Vector3 velocity;
    bool grounded = false;
    bool crouching = false;
    bool wishJump = false;
    bool wishCrouch = false;
};
