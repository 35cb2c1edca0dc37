// TaskTrackBots: strafing bots with hit points; head hits count the headshot multiplier.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskTrackBots : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskTrackBots)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 14.0f;  // width of the strafe lane, centred on x = 0
    int hp = 20;
    int targetCount = 2;
    int headShotMultiplier = 4;
    engine::Vector2 distanceRange{8.0f, 12.0f};
    engine::Vector2 turnTimeRange{1.0f, 3.0f};
    engine::Vector2 speedRange{2.0f, 5.0f};

    AIM_FIELDS_DERIVED(TaskTrackBots, HitGenTaskBase, range, hp, targetCount, headShotMultiplier,
                       distanceRange, turnTimeRange, speedRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
