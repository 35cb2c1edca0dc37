// TaskRandomStrafe: strafing balls with hit points, reversing at random; only kills score.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

// Holds the numbers for balls that strafe in a box and plugs them into the task base. OnTaskStart
// calls SpawnTarget() once per ball, and the defaults below stand until LoadCustomParameters
// replaces them.
class TaskRandomStrafe : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskRandomStrafe)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 12.0f;  // the strafe stays within -range/2 .. range/2
    // A value of 1 also changes a flag in GetTargetDefinition, which tests hp != 1.
    int hp = 3;
    int targetCount = 3;
    engine::Vector2 distanceRange{8.0f, 12.0f};
    engine::Vector2 sizeRange{0.5f, 0.8f};
    engine::Vector2 heightRange{2.0f, 5.0f};
    engine::Vector2 turnTimeRange{1.0f, 3.0f};
    engine::Vector2 speedRange{2.0f, 5.0f};

    AIM_FIELDS_DERIVED(TaskRandomStrafe, HitGenTaskBase, range, hp, targetCount, distanceRange,
                       sizeRange, heightRange, turnTimeRange, speedRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    // Without the using-declaration above, this override would hide the two-argument overload that
    // its own body calls.
    void SpawnTarget() override;
};
