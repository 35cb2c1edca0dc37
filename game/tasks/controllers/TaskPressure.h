// TaskPressure: growing balls at a fixed depth, one more every 0.8 seconds up to a count.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/TimeControlledTaskBase.h"

class TaskPressure : public TimeControlledTaskBase {
    AIM_TASK_CONTROLLER(TaskPressure)

    // Seconds between timed spawns.
    static constexpr float SPAWN_INTERVAL = 0.8f;

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;
    void OnUpdate(float deltaTime) override;

    float width = 12.0f;
    float distance = 10.0f;
    float size = 0.8f;      // peak uniform scale
    float growTime = 1.5f;  // seconds to the peak; a ball lives twice this
    int targetCount = 5;    // timed spawns; one more ball stands from the start
    engine::Vector2 heightRange{2.0f, 5.0f};

    AIM_FIELDS_DERIVED(TaskPressure, TimeControlledTaskBase, width, distance, size, growTime,
                       targetCount, heightRange)

    // Run-time.
    float timer = 0;       // seconds since the last timed spawn
    float firstCount = 0;  // timed spawns so far

protected:
    void Initialize() override {}
    void OnTargetHitInternal() override {}
    // Killed or expired: one replacement at once.
    void OnTargetDestroyedInternal(bool missed) override { SpawnOne(); }
    std::vector<TargetSpawnData> GetTargetDefinition() override;

private:
    void SpawnOne();
};
