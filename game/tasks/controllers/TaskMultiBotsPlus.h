// TaskMultiBotsPlus: many standing bots spread over the fan-shaped stage.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskMultiBotsPlus : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskMultiBotsPlus)

    static constexpr int OVERLAP_TRIAL_COUNT = 10;

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    int count = 5;
    engine::Vector2 distanceRange{8.0f, 18.0f};
    float botHeight = -1.0f;  // floor height; the bots stand on it

    AIM_FIELDS_DERIVED(TaskMultiBotsPlus, HitGenTaskBase, count, distanceRange, botHeight)

protected:
    // Chooses the fan stage, lowers its floor to the bots' height and puts its back wall
    // behind the farthest row.
    void Initialize() override;
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
