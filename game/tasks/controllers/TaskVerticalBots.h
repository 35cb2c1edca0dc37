// TaskVerticalBots: strafing bots on three platforms of the cube stage.
#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskVerticalBots : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskVerticalBots)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    // The opening bots, then the three platforms.
    void OnTaskStart() override;

    // Editor-set: name of the platform template (StageObjectTemplates).
    std::string platformTemplate = "Platform";
    float range = 14.0f;  // width of the strafe lane, centred on x = 0
    float lower = -4.0f;  // platform heights: a bot on one stands with its centre there
    float upper = 8.0f;
    float mid = 2.0f;
    float distance = 14.0f;
    int hp = 20;
    int targetCount = 3;
    int headShotMultiplier = 4;
    engine::Vector2 turnTimeRange{2.0f, 4.0f};
    engine::Vector2 speedRange{2.0f, 5.0f};

    AIM_FIELDS_DERIVED(TaskVerticalBots, HitGenTaskBase, platformTemplate, range, lower, upper, mid,
                       distance, hp, targetCount, headShotMultiplier, turnTimeRange, speedRange)

protected:
    void Initialize() override;
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
