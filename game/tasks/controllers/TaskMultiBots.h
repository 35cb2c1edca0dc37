// TaskMultiBots: many bots swaying on a shuffled grid of spawn points.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskMultiBots : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskMultiBots)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    int width = 10;  // columns of spawn points, 1 apart, centred on x = 0
    int count = 4;
    float strafeRange = 0.6f;                    // editor-set only: sway amplitude
    float strafeLoopTime = 2.0f;                 // editor-set only: seconds per full sway
    engine::Vector2 distanceRange{8.0f, 11.0f};  // rows 1 apart from the near end

    AIM_FIELDS_DERIVED(TaskMultiBots, HitGenTaskBase, width, count, strafeRange, strafeLoopTime,
                       distanceRange)

    // Run-time state.
    std::vector<engine::Vector3> spawnPoints;  // shuffled once per run
    int spawnPoint = 0;                        // spawns so far; the points are used cyclically

protected:
    // Builds and shuffles the spawn points.
    void Initialize() override;
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
