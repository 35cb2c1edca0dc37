// TaskScatter: an anchor target, then a wave of targets scattered around where it stood.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskScatter : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskScatter)

    static constexpr int OVERLAP_TRIAL_COUNT = 10;

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 14.0f;
    float distance = 10.0f;
    int scatterCount = 4;
    engine::Vector2 sizeRange{0.4f, 0.6f};
    engine::Vector2 heightRange{2.0f, 6.0f};
    engine::Vector2 scatterRange{2.0f, 3.5f};  // distance of a wave target from the anchor

    AIM_FIELDS_DERIVED(TaskScatter, HitGenTaskBase, range, distance, scatterCount, sizeRange,
                       heightRange, scatterRange)

    // Run-time state.
    bool scatter = false;          // the next spawn is a wave
    int targetCount = 0;           // targets of the current wave that are gone
    int generatedTargetCount = 0;  // size of the current wave
    engine::Vector3 anchorPos;     // where the last anchor stood

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
