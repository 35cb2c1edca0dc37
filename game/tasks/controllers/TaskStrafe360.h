// TaskStrafe360: balls strafing on a circle around the player inside the centred cube stage.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskStrafe360 : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskStrafe360)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float acceleration = 20.0f;
    float distance = 10.0f;  // radius of the circle
    float speed = 6.0f;
    float ySpeed = 2.0f;  // editor-set only
    int targetCount = 1;
    int damageMultiplier = 0;  // 0: the balls are unkillable; 1: each hit takes one HP
    int targetHp = 100;
    engine::Vector2 turnTimeRange{1.0f, 3.0f};
    engine::Vector2 yTurnTimeRange{1.0f, 3.0f};  // editor-set only
    engine::Vector2 heightRange{1.5f, 5.5f};     // editor-set only

    AIM_FIELDS_DERIVED(TaskStrafe360, HitGenTaskBase, acceleration, distance, speed, ySpeed,
                       targetCount, damageMultiplier, targetHp, turnTimeRange, yTurnTimeRange,
                       heightRange)

protected:
    void Initialize() override;
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
