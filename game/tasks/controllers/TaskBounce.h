// TaskBounce: balls bouncing sideways across a field, worth more the sooner they are shot.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskBounce : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskBounce)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 10.0f;  // spawn width; the balls bounce within twice this across
    float gravityModifier = 1.0f;
    int count = 3;
    engine::Vector2 distanceRange{8.0f, 12.0f};
    engine::Vector2 sizeRange{0.4f, 0.7f};
    engine::Vector2 heightRange{2.0f, 4.0f};
    engine::Vector2 jumpHeightRange{1.0f, 3.0f};
    engine::Vector2 speedRange{2.0f, 5.0f};

    AIM_FIELDS_DERIVED(TaskBounce, HitGenTaskBase, range, gravityModifier, count, distanceRange,
                       sizeRange, heightRange, jumpHeightRange, speedRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
