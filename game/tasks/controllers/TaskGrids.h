// TaskGrids: still targets on the points of a shuffled grid, used in turn.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

class TaskGrids : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskGrids)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    int width = 5;            // columns
    int height = 3;           // rows
    int count = 3;            // targets standing at once
    float baseHeight = 1.0f;  // height of the lowest row, metres (editor-set, no parameter)
    float spacing = 2.0f;     // metres between neighbouring points
    float distance = 10.0f;

    AIM_FIELDS_DERIVED(TaskGrids, HitGenTaskBase, width, height, count, baseHeight, spacing,
                       distance)

    // Run-time state.
    std::vector<engine::Vector3> spawnPoints;  // shuffled grid
    int spawnPoint = 0;                        // targets spawned so far

protected:
    // Builds and shuffles the grid.
    void Initialize() override;
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    void SpawnTarget() override;
};
