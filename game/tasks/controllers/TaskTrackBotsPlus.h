// TaskTrackBotsPlus: unkillable player-like bots that strafe, jump and crouch on a circle.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskTrackBotsPlus : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskTrackBotsPlus)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float acceleration = 30.0f;
    float distance = 10.0f;  // radius of the circle
    float speed = 6.0f;
    float jumpPower = 5.0f;
    float crouchSize = 0.6f;  // body height factor when fully crouched
    float gravityModifier = 1.0f;
    int jumpRate = 15;    // percent per chance check
    int crouchRate = 15;  // percent per chance check
    int targetCount = 1;
    int headShotMultiplier = 4;
    engine::Vector2 turnTimeRange{0.3f, 1.5f};
    engine::Vector2 crouchTimeRange{0.3f, 1.0f};

    AIM_FIELDS_DERIVED(TaskTrackBotsPlus, HitGenTaskBase, acceleration, distance, speed, jumpPower,
                       crouchSize, gravityModifier, jumpRate, crouchRate, targetCount,
                       headShotMultiplier, turnTimeRange, crouchTimeRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
