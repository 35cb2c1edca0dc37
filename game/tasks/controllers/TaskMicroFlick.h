// TaskMicroFlick: a centre target and a target on a small disc around it, alternately.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskMicroFlick : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskMicroFlick)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 2.5f;   // radius of the disc around the centre, metres
    float height = 3.0f;  // centre target height
    float distance = 8.0f;
    engine::Vector2 sizeRange{0.25f, 0.45f};

    AIM_FIELDS_DERIVED(TaskMicroFlick, HitGenTaskBase, range, height, distance, sizeRange)

    // Run-time: the next spawn is the centre target.
    bool center = false;

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
