// TaskSpeedFlick: a centre target and a target in a field, alternately.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskSpeedFlick : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskSpeedFlick)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float width = 14.0f;
    float height = 3.0f;  // centre target height
    float distance = 10.0f;
    engine::Vector2 heightRange{2.0f, 5.5f};
    engine::Vector2 sizeRange{0.4f, 0.7f};

    AIM_FIELDS_DERIVED(TaskSpeedFlick, HitGenTaskBase, width, height, distance, heightRange,
                       sizeRange)

    // Run-time: the next spawn is the centre target.
    bool center = false;

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
