// TargetHumanInputStrafe: a simulated-player human tracking target.
#include "legacy/targets/TargetHumanInputStrafe.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/targets/behaviours/MovementRules.h"
#include "legacy/targets/TargetHumanBodyTrack.h"
#include "legacy/targets/TargetHumanHeadTrack.h"

using engine::Mathf;

// Moves a human target by simulated strafe, jump and crouch input. StepPlayer runs the timers and
// changes velocities, Update then applies them to the position, and ApplyCrouch poses the parts
// from crouchState. A missing body or head is skipped.
void TargetHumanInputStrafe::Init() {
    TargetHumanTrack::Init();
    spawnPosition = GetTransform()->Position();
    xAxis = MovementRules::CoinToss() ? -1.0f : 1.0f;
    turnTimer = MovementRules::Draw(turnTimeRange);
    vx = yVelocity = 0;
    crouchTimer = chanceTimer = 0;
    crouchState = 0;
    grounded = true;
    crouching = wishJump = wishCrouch = false;
    if (body) {
        bodyScale = body->GetTransform()->LocalScale();
        bodyPosition = body->GetTransform()->LocalPosition();
    }
    if (head) headPosition = head->GetTransform()->LocalPosition();
    ApplyCrouch();
}

void TargetHumanInputStrafe::StepPlayer(float y, float dt) {
    chanceTimer -= dt;
    turnTimer -= dt;
    crouchTimer -= dt;
    // `crouching` is still last step's value here.
    crouchState = Mathf::Clamp01(crouchState + CrouchSpeed * (crouching ? dt : -dt));
    // Flipping xAxis reverses the acceleration, not the velocity: with accel 20 and speed 5, going
    // from +5 to -5 takes 0.5 s, so a short turn time can flip it again before full speed.
    vx = Mathf::Clamp(vx + xAxis * accel * dt, -speed, speed);

    grounded = y <= spawnPosition.y + 0.001f;
    crouching = crouchTimer > 0;
    if (turnTimer < 0) {
        xAxis = -xAxis;
        turnTimer = MovementRules::Draw(turnTimeRange);
    }
    if (chanceTimer < 0) {
        // Each roll overwrites both wishes, so one that could not be used yet lasts at most until
        // the next roll. Nothing is rolled in the air.
        wishCrouch = grounded && engine::Random::Value() < crouchChance;
        wishJump = grounded && engine::Random::Value() < jumpChance;
        chanceTimer = ChanceCheckTime;
    }
    if (!grounded) {
        // Landing does not reset yVelocity. Update holds y at the spawn height, and the next jump
        // overwrites the leftover fall speed.
        yVelocity -= Gravity * dt;
    } else if (wishCrouch && !crouching) {
        crouchTimer = MovementRules::Draw(crouchTimeRange);
        wishCrouch = false;
    } else if (wishJump && !crouching && crouchState < 0.1f) {
        yVelocity = jumpForce;
        wishJump = false;
    }
}

void TargetHumanInputStrafe::ApplyCrouch() {
    // With crouchSize 0.5 and a full crouch c is 0.5: the body's y scale and position each drop by
    // 0.5 and the head by 1. Working from the recorded pose keeps the changes from adding up over
    // frames.
    float c = crouchState * (1 - crouchSize);
    if (body) {
        body->GetTransform()->SetLocalScale({bodyScale.x, bodyScale.y - c, bodyScale.z});
        body->GetTransform()->SetLocalPosition(
            {bodyPosition.x, bodyPosition.y - c, bodyPosition.z});
    }
    if (head)
        head->GetTransform()->SetLocalPosition(
            {headPosition.x, headPosition.y - 2 * c, headPosition.z});
}

void TargetHumanInputStrafe::Update() {
    float dt = engine::Time::DeltaTime();
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    StepPlayer(p.y, dt);
    float x = p.x + vx * dt;
    // Only the velocity stops at an edge. xAxis stays as it is, so the target is held there until
    // the turn timer flips it.
    if (x < -moveRange || x > moveRange) {
        x = Mathf::Clamp(x, -moveRange, moveRange);
        vx = 0;
    }
    float y = std::max(p.y + yVelocity * dt, spawnPosition.y);
    t->SetPosition({x, y, spawnPosition.z});
    ApplyCrouch();
}
