// TaskBouncePlus: one unkillable ball bouncing left and right, scored per second of contact.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskBouncePlus : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskBouncePlus)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 6.0f;  // the ball bounces within x = -range .. range
    float distance = 10.0f;
    float size = 1.0f;
    float defaultHeight = 1.0f;  // floor height the ball bounces on
    float gravityModifier = 1.0f;
    engine::Vector2 jumpHeightRange{1.0f, 4.0f};
    engine::Vector2 speedRange{2.0f, 5.0f};

    AIM_FIELDS_DERIVED(TaskBouncePlus, HitGenTaskBase, range, distance, size, defaultHeight,
                       gravityModifier, jumpHeightRange, speedRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
