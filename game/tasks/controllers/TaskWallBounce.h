// TaskWallBounce: balls with hit points bouncing inside a rectangle.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

// Holds the settings of the bouncing-ball task, whose defaults apply until custom parameters
// replace them.
class TaskWallBounce : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskWallBounce)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 14.0f;  // width of the rectangle, centred on x = 0
    float distance = 10.0f;
    int hp = 10;
    int targetCount = 2;
    engine::Vector2 sizeRange{0.6f, 1.0f};
    // Serves as both the vertical movement limits and the range for the start height.
    engine::Vector2 heightRange{2.0f, 6.0f};
    engine::Vector2 turnTimeRange{1.0f, 3.0f};
    engine::Vector2 speedRange{3.0f, 6.0f};

    // A new setting needs an entry here as well as in the two parameter methods, which keep their
    // own order.
    AIM_FIELDS_DERIVED(TaskWallBounce, HitGenTaskBase, range, distance, hp, targetCount, sizeRange,
                       heightRange, turnTimeRange, speedRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
