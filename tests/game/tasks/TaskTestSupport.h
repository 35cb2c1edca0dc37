// Shared set-up for task and target tests: a headless engine with target templates, a fresh
// save record and the run's counters.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/results/TaskScoreManager.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetHitbox.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/TaskControllerBase.h"
#include "scenes/targets/TargetTemplates.h"

class TaskFixture : public ::testing::Test {
protected:
    TaskFixture() {
        Properties::ResetForTests();
        scenes::RegisterTargetTemplates();
    }

    // What the play session does before the countdown and at its end.
    void Start(TaskControllerBase& task) {
        task.InitializeController(&score);
        task.OnTaskStart();
    }

    static std::vector<TargetBase*> Targets() { return TargetManager::ActiveTargets(); }
    static engine::Vector3 PositionOf(const TargetBase* t) { return t->GetTransform()->Position(); }
    // A shot that meets the target's hitbox.
    static void Shoot(TargetBase* t) {
        t->GetGameObject()->GetComponentInChildren<TargetHitbox>()->OnHit();
    }

    // Removes every target without a report, as leaving the scene does.
    static void ClearTargets() {
        for (TargetBase* t : Targets()) engine::Object::DestroyImmediate(t->GetGameObject());
    }

    engine::Harness harness;
    TaskScoreManager score;
};
