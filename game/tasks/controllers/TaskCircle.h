// TaskCircle: one ball with hit points circling the player; only kills score.
#pragma once

#include "engine/math/Vector.h"
#include "game/tasks/HitGenTaskBase.h"

// Keeps the settings of a moving-ball task, partly as ranges, and leaves spawning and target
// set-up to its overrides, with nothing to prepare in Initialize.
class TaskCircle : public HitGenTaskBase {
    AIM_TASK_CONTROLLER(TaskCircle)

    void LoadCustomParameters(CustomParameterDataset& parameters) override;
    CustomParameterDataset GetGameParameters() const override;
    void OnTaskStart() override;

    int targetHp = 5;
    engine::Vector2 speedRange{20.0f, 40.0f};  // degrees per second
    engine::Vector2 radiusRange{8.0f, 12.0f};
    engine::Vector2 heightRange{2.0f, 5.0f};

    AIM_FIELDS_DERIVED(TaskCircle, HitGenTaskBase, targetHp, speedRange, radiusRange, heightRange)

protected:
    void Initialize() override {}
    std::vector<TargetSpawnData> GetTargetDefinition() override;
    using HitGenTaskBase::SpawnTarget;
    // Declaring this name here would hide the base's SpawnTarget overloads; the using-declaration
    // above keeps them callable.
    void SpawnTarget() override;
};
