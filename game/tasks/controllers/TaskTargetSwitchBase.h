// TaskTargetSwitchBase: strafing balls with hit points to be switched between; the common code
// of TaskTargetSwitch and TaskTargetSwitchLarge, which differ in height range and stage.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskTargetSwitchBase : public HitGenTaskBase {
public:
    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 14.0f;  // width of the strafe lane, centred on x = 0
    int hp = 15;
    int targetCount = 3;
    engine::Vector2 distanceRange{8.0f, 12.0f};
    engine::Vector2 sizeRange{0.6f, 1.0f};
    engine::Vector2 heightRange{2.0f, 5.0f};
    engine::Vector2 turnTimeRange{1.0f, 3.0f};
    engine::Vector2 speedRange{2.0f, 5.0f};

protected:
    // Limits of the "Target Height" parameter.
    virtual engine::Vector2 HeightLimits() const = 0;
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};

// The saved fields of a concrete switch task.
#define AIM_TARGET_SWITCH_FIELDS(Type)                                                         \
    AIM_FIELDS_DERIVED(Type, HitGenTaskBase, range, hp, targetCount, distanceRange, sizeRange, \
                       heightRange, turnTimeRange, speedRange)
