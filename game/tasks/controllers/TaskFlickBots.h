// TaskFlickBots: one bot at a time, visible for a short time, with a pause between bots.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/TimeControlledTaskBase.h"

class TaskFlickBots : public TimeControlledTaskBase {
    AIM_TASK_CONTROLLER(TaskFlickBots)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;
    // Spawns the next bot in the first frame in which the pause has run out.
    void OnUpdate(float deltaTime) override;

    float width = 14.0f;
    float visibleTime = 1.2f;  // seconds a bot stays unless shot
    float waitTime = 0.3f;     // seconds between a bot leaving and the next appearing
    engine::Vector2 distanceRange{8.0f, 12.0f};

    AIM_FIELDS_DERIVED(TaskFlickBots, TimeControlledTaskBase, width, visibleTime, waitTime,
                       distanceRange)

    // Run-time state: seconds left of the pause; at or below 0 while a bot is up.
    float timer = 0;

protected:
    void Initialize() override {}
    void OnTargetHitInternal() override {}
    void OnTargetDestroyedInternal(bool missed) override { timer = waitTime; }
    std::vector<TargetSpawnData> GetTargetDefinition() override;

private:
    void SpawnBot();
};
