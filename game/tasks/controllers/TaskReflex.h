// TaskReflex: one still target at a time, anywhere in a field at a fixed depth.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskReflex : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskReflex)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 12.0f;                      // field width, metres
    float distance = 10.0f;                   // depth of the field, metres
    engine::Vector2 sizeRange{0.4f, 0.8f};    // uniform target scale
    engine::Vector2 heightRange{2.0f, 5.0f};  // heights, metres

    AIM_FIELDS_DERIVED(TaskReflex, HitGenTaskBase, range, distance, sizeRange, heightRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
