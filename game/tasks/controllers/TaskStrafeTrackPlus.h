// TaskStrafeTrackPlus: one unkillable ball strafing at a constant speed.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

// Holds the numbers for a single tracking ball and hooks them into the task base. OnTaskStart
// spawns the ball through SpawnTarget(), using the shape and motion from GetTargetDefinition().
class TaskStrafeTrackPlus : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskStrafeTrackPlus)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    float range = 12.0f;  // width of the strafe lane, centred on x = 0
    float distance = 10.0f;
    float height = 3.0f;
    float size = 0.8f;
    // Used as both ends of the strafe speed range.
    float speed = 5.0f;
    engine::Vector2 turnTimeRange{0.3f, 1.2f};

    AIM_FIELDS_DERIVED(TaskStrafeTrackPlus, HitGenTaskBase, range, distance, height, size, speed,
                       turnTimeRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    // Picks a random x in the lane, then calls the base overload that the using-declaration keeps
    // visible.
    void SpawnTarget() override;
};
