// TaskMicro: many small still targets in a field, placed so that they do not overlap.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskMicro : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskMicro)

    // Candidates per spawn; the last one is taken untested.
    static constexpr int OVERLAP_TRIAL_COUNT = 10;

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float width = 8.0f;
    float distance = 8.0f;
    float size = 0.35f;  // uniform target scale
    int targetCount = 6;
    engine::Vector2 heightRange{2.0f, 5.0f};

    AIM_FIELDS_DERIVED(TaskMicro, HitGenTaskBase, width, distance, size, targetCount, heightRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
