// SimulatedPlayerStep: the timers, strafe input, crouch and jump of the simulated-player
// strafes (steps shared by the straight and the circular form).
#pragma once

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/targets/behaviours/MovementRules.h"

// `b` is a simulated-player behaviour with bound settings; `crouchRate` is its target's crouch
// rate, updated in place; `y` is the root height read at the start of the step. Leaves
// velocity.x and yVelocity for the caller to apply.
template <class TBehaviour>
void StepSimulatedPlayer(TBehaviour& b, float& crouchRate, float y, float deltaTime) {
    const auto& s = *b.settings;
    b.chanceTimer -= deltaTime;
    b.turnTimer -= deltaTime;
    b.crouchTimer -= deltaTime;

    // `crouching` is still last step's value here.
    crouchRate =
        engine::Mathf::Clamp01(crouchRate + s.crouchSpeed * (b.crouching ? deltaTime : -deltaTime));

    b.velocity.x = engine::Mathf::Clamp(b.velocity.x + b.xAxis * s.acceleration * deltaTime,
                                        -s.speed, s.speed);

    b.grounded = y <= b.groundHeight;
    b.crouching = b.crouchTimer > 0;

    if (b.turnTimer < 0) {
        b.xAxis = -b.xAxis;
        b.turnTimer = MovementRules::Draw(s.turnTimeRange);
    }

    if (b.chanceTimer < 0) {
        b.wishCrouch = b.grounded && engine::Random::Value() * 100.0f < float(s.crouchChance);
        b.wishJump = b.grounded && engine::Random::Value() * 100.0f < float(s.jumpChance);
        b.chanceTimer = s.chanceCheckTime;
    }

    if (!b.grounded) {
        b.yVelocity += deltaTime * -9.81f * s.gravityModifier;
    } else if (b.wishCrouch && !b.crouching) {
        b.crouchTimer = MovementRules::Draw(s.crouchTimeRange);
        b.wishCrouch = false;
    } else if (b.wishJump && !b.crouching && crouchRate < 0.1f) {
        b.yVelocity = s.jumpPower;
        b.wishJump = false;
    }
}

// The shared start: ground at the spawn height, a random strafe key, the first turn time.
template <class TBehaviour>
void InitializeSimulatedPlayer(TBehaviour& b, float y) {
    b.groundHeight = y;
    b.xAxis = MovementRules::CoinToss() ? -1.0f : 1.0f;
    b.turnTimer = MovementRules::Draw(b.settings->turnTimeRange);
}
