// ProbeTask: a task controller for tests that spawns one configurable target kind and records
// every report it receives.
#pragma once

#include <functional>
#include <vector>

#include "game/tasks/TaskControllerBase.h"

class ProbeTask : public TaskControllerBase {
    AIM_TASK_CONTROLLER(ProbeTask)
    AIM_FIELDS_DERIVED(ProbeTask, TaskControllerBase, replaceDestroyed)

    void LoadCustomParameters(CustomParameterDataset&) override {}
    CustomParameterDataset GetGameParameters() const override { return {}; }
    void OnTaskStart() override {}
    void OnUpdate(float) override {}

    // Spawns from definition 0 at `position`; returns the target.
    TargetBase* Spawn(engine::Vector3 position = {0, 3, 10});
    engine::GameObject* SpawnAt(int targetIndex, engine::Vector3 position) {
        return SpawnTarget(targetIndex, position);
    }

    std::function<std::vector<TargetSpawnData>()> makeDefinition;
    bool replaceDestroyed = false;
    std::vector<bool> destroyed;  // missed flag of every destruction reported

protected:
    void Initialize() override {}
    void OnWeaponFiredInternal() override {}
    void OnTargetHitInternal() override {}
    void OnTargetDestroyedInternal(bool missed) override;
    std::vector<TargetSpawnData> GetTargetDefinition() override { return makeDefinition(); }
};
