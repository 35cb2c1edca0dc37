// TaskReflex360: several still targets anywhere on a full circle around the player.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskReflex360 : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskReflex360)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    int targetCount = 3;
    engine::Vector2 radiusRange{6.0f, 10.0f};  // horizontal distance from the origin, metres
    engine::Vector2 heightRange{1.5f, 5.0f};
    engine::Vector2 sizeRange{0.5f, 0.9f};

    AIM_FIELDS_DERIVED(TaskReflex360, HitGenTaskBase, targetCount, radiusRange, heightRange,
                       sizeRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
