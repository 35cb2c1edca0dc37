// TaskFallingFlick: balls dropping behind a wall, missed when they fall out of sight.
#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskFallingFlick : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskFallingFlick)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    std::string wallTemplate;  // name of a registered stage object template
    float range = 12.0f;
    float distance = 10.0f;
    float height = 7.0f;  // wall height; balls start 1.5 above it
    int targetCount = 3;
    engine::Vector2 sizeRange{0.4f, 0.7f};

    AIM_FIELDS_DERIVED(TaskFallingFlick, HitGenTaskBase, wallTemplate, range, distance, height,
                       targetCount, sizeRange)

protected:
    void Initialize() override;
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
