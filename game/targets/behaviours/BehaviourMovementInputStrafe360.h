// BehaviourMovementInputStrafe360: the simulated strafing player of InputStrafe, moving along a
// horizontal circle around a centre.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

// Moves a target round a circle as a simulated player that strafes, jumps and crouches.
// OnInitialize fixes the radius and the starting arc length from the spawn position, so it has to
// run before OnUpdate. Each update hands the whole object to the shared player step, then adds
// velocity.x to the arc length and turns that length back into a position at the stored radius.
// Without settings both methods return at once.
class BehaviourMovementInputStrafe360 : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementInputStrafe360)
        Settings(float acceleration, float speed, float jumpPower, float crouchSpeed,
                 float chanceCheckTime, float gravityModifier, int jumpChance, int crouchChance,
                 engine::Vector2 turnTimeRange, engine::Vector2 crouchTimeRange,
                 engine::Vector3 center)
            : acceleration(acceleration),
              speed(speed),
              jumpPower(jumpPower),
              crouchSpeed(crouchSpeed),
              chanceCheckTime(chanceCheckTime),
              gravityModifier(gravityModifier),
              jumpChance(jumpChance),
              crouchChance(crouchChance),
              turnTimeRange(turnTimeRange),
              crouchTimeRange(crouchTimeRange),
              center(center) {}
        float acceleration;
        float speed;
        float jumpPower;
        float crouchSpeed;
        float chanceCheckTime;
        float gravityModifier;
        int jumpChance;    // percent per roll
        int crouchChance;  // percent per roll
        engine::Vector2 turnTimeRange;
        engine::Vector2 crouchTimeRange;
        engine::Vector3 center;  // only x and z are used
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementInputStrafe360)

    TargetBehaviourFlags BehaviourFlags() const override {
        return {BehaviourFlag::Position, BehaviourFlag::Crouch};
    }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float xAxis = 0;
    float yVelocity = 0;
    float turnTimer = 0;
    float crouchTimer = 0;
    float chanceTimer = 0;
    // OnUpdate uses this as the floor for y, so a fall ends here however large the step.
    float groundHeight = 0;
    // OnUpdate takes x as the speed along the arc; height comes from yVelocity instead.
    engine::Vector3 velocity;
    bool grounded = false;
    bool crouching = false;
    bool wishJump = false;
    bool wishCrouch = false;
    // A spawn 2 units along +x from the centre has radius 2 and angle 90 degrees, so it starts at
    // 2 * 2 * PI * 90 / 360, about 3.14.
    float xPos = 0;    // arc length along the circle
    float radius = 0;  // horizontal distance from the centre at spawn
};
