// TaskWallFlick: balls sliding across the gap between two walls, missed once past the far wall.
#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskWallFlick : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskWallFlick)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    std::string wallLeftTemplate;  // names of registered stage object templates
    std::string wallRightTemplate;
    float range = 10.0f;  // distance between the walls
    float distance = 10.0f;
    int targetCount = 2;
    engine::Vector2 sizeRange{0.4f, 0.7f};
    engine::Vector2 heightRange{2.0f, 5.0f};
    engine::Vector2 speedRange{3.0f, 6.0f};

    AIM_FIELDS_DERIVED(TaskWallFlick, HitGenTaskBase, wallLeftTemplate, wallRightTemplate, range,
                       distance, targetCount, sizeRange, heightRange, speedRange)

protected:
    void Initialize() override;
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
