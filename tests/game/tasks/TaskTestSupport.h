// Shared set-up for task and target tests: a headless engine with target templates, a fresh
// save record and the run's counters.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/results/TaskScoreManager.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetHitbox.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/CustomParameterDataset.h"
#include "game/tasks/TaskControllerBase.h"
#include "scenes/targets/TargetTemplates.h"

// The parameter blob's length and the parameters' description keys, in list order.
inline void ExpectParameterLayout(TaskControllerBase& task, size_t blobLength,
                                  const std::vector<std::string>& keys) {
    CustomParameterDataset set = task.GetGameParameters();
    EXPECT_EQ(set.SerializeParameters().size(), blobLength) << task.TypeName();
    std::vector<std::string> got;
    for (const auto& p : set.GetAllParameters()) got.push_back(p->DescriptionKey());
    EXPECT_EQ(got, keys) << task.TypeName();
}

enum class RangeEnd { Low, High };

// Every parameter set to one end of its range (range parameters to the whole range), loaded
// into the task, and read back: the task gives the same blob.
inline void ExpectLoadWritesBack(TaskControllerBase& task, RangeEnd end) {
    CustomParameterDataset set = task.GetGameParameters();
    for (const auto& p : set.GetAllParameters()) {
        if (auto* f = dynamic_cast<CustomFloatParameter*>(p.get()))
            f->SetValue(end == RangeEnd::Low ? f->Range().x : f->Range().y);
        if (auto* i = dynamic_cast<CustomIntParameter*>(p.get()))
            i->SetValue(end == RangeEnd::Low ? i->Range().x : i->Range().y);
        if (auto* r = dynamic_cast<CustomRangeParameter*>(p.get()))
            r->SetValue({r->Range().x, r->Range().y});
    }
    const auto expected = set.SerializeParameters();
    task.LoadCustomParameters(set);
    EXPECT_EQ(task.GetGameParameters().SerializeParameters(), expected) << task.TypeName();
}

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
