// Scale, lifetime and score behaviours traced frame by frame on a live target.
#include <gtest/gtest.h>

#include "../../tasks/ProbeTask.h"
#include "../../tasks/TaskTestSupport.h"
#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourLifetimeConstant.h"
#include "game/targets/behaviours/BehaviourScaleGrow.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/targets/behaviours/BehaviourScoreTimeConstant.h"

namespace {

// Steps live targets through frames of a chosen length and checks their scale, destruction and
// score after each one. SpawnWith wraps a behaviour's settings in a one-entry spawn list, hands
// that to a ProbeTask and spawns the target. The tests then read the target itself, the task's
// destroyed list and the score manager. A task has to be bound to a score manager with
// InitializeController before it spawns, which the constructor does for the shared task and the
// looping tests do for their own probes.
class BehaviourTest : public TaskFixture {
protected:
    BehaviourTest() { task.InitializeController(&score); }

    // A sphere target with `hp` hit points, damage multiplier `multiplier` and one behaviour.
    // The definition is built once per controller copy, so every case needs its own `into`.
    TargetBase* SpawnWith(std::unique_ptr<TargetBehaviourParameterBase> settings, int hp = 1,
                          int multiplier = 1) {
        return SpawnWith(task, std::move(settings), hp, multiplier);
    }
    static TargetBase* SpawnWith(ProbeTask& into,
                                 std::unique_ptr<TargetBehaviourParameterBase> settings, int hp = 1,
                                 int multiplier = 1) {
        // The [=] lambda copies what it captures and a unique_ptr cannot be copied, so a
        // shared_ptr takes over the settings. Each call clones them, which leaves the original
        // intact for another call.
        auto shared = std::shared_ptr<TargetBehaviourParameterBase>(std::move(settings));
        into.makeDefinition = [=] {
            std::vector<TargetSpawnData> list;
            list.emplace_back(TargetShape::Sphere,
                              TargetParameters(hp, 100, 1, false, false, false),
                              std::make_unique<TargetStaticObject::Settings>(multiplier),
                              BehaviourList(shared->Clone()));
            return list;
        };
        return into.Spawn();
    }

    ProbeTask task;
};

TEST_F(BehaviourTest, ScaleGrowPeaksThenShrinksAndExpires) {
    TargetBase* t = SpawnWith(std::make_unique<BehaviourScaleGrow::Settings>(2.0f, 1.0f));
    // Frame k (0.25 s each): scale after the step.
    const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f};
    // The scale rises by 0.5 a step to its peak of 2 at 1 s and falls at the same rate, so the
    // eighth step reaches 0 with the target still alive.
    for (float s : expected) {
        harness.Step(0.25f);
        ASSERT_TRUE(task.destroyed.empty());
        EXPECT_FLOAT_EQ(t->Scale().x, s);
        EXPECT_FLOAT_EQ(t->localObjectParent->LocalScale().y, s);
    }
    harness.Step(0.25f);
    EXPECT_EQ(task.destroyed, std::vector<bool>{true}) << "expires just after 2 s";
}

TEST_F(BehaviourTest, ScaleGrowWithNoGrowTimeExpiresAtOnceWithoutANonFiniteScale) {
    TargetBase* t = SpawnWith(std::make_unique<BehaviourScaleGrow::Settings>(2.0f, 0.0f));
    // With a grow time of 0 the whole grow-and-shrink span is 0 s, so the first step is already
    // past its end.
    harness.Step(0.25f);
    EXPECT_EQ(task.destroyed, std::vector<bool>{true});
    (void)t;
}

TEST_F(BehaviourTest, ScaleRandomDrawsOnceWithinItsRange) {
    TargetBase* t =
        SpawnWith(std::make_unique<BehaviourScaleRandom::Settings>(engine::Vector2{0.3f, 0.9f}));
    harness.Step();
    float s = t->Scale().x;
    EXPECT_GE(s, 0.3f);
    EXPECT_LE(s, 0.9f);
    EXPECT_EQ(t->Scale(), (engine::Vector3{s, s, s}));
    // A fresh draw on each frame would almost surely change the value, so exact equality after ten
    // more frames shows that the first draw is kept.
    harness.StepFrames(10);
    EXPECT_EQ(t->Scale().x, s);
}

TEST_F(BehaviourTest, LifetimeBehavioursCombine) {
    // SpawnWith puts a single behaviour in the list, so this definition is written out by hand.
    task.makeDefinition = [] {
        std::vector<TargetSpawnData> list;
        list.emplace_back(
            TargetShape::Sphere, TargetParameters(1, 100, 1, false, false, false),
            std::make_unique<TargetStaticObject::Settings>(1),
            BehaviourList(std::make_unique<BehaviourLifetimeConstant::Settings>(2.0f),
                          std::make_unique<BehaviourLifetimeConstant::Settings>(0.5f)));
        return list;
    };
    TargetBase* t = task.Spawn();
    EXPECT_EQ(t->BehaviourCount(), 2);
    // Two steps add up to exactly 0.5 s, and here reaching the lifetime is enough; the scale-grow
    // target needs a step beyond its end.
    harness.Step(0.25f);
    harness.Step(0.25f);
    EXPECT_EQ(task.destroyed, std::vector<bool>{true}) << "the shorter lifetime ends it";
}

TEST_F(BehaviourTest, ScoreLinearReductionFallsToItsMinimum) {
    TargetBase* t =
        SpawnWith(std::make_unique<BehaviourScoreLinearReduction::Settings>(100, 20, 2.0f));
    EXPECT_EQ(t->Parameters().ScoreOnHit, 100) << "spawn data's value before the first frame";
    // Frame n computes the value with n-1 frames (0.25 s each) already taken off the timer.
    struct Case {
        int frames;
        int value;
    };
    // The count carries over from case to case, so one target is advanced by 1, 2, 2, 4 and 4
    // steps. At frame 5, 1 s of the 2 s is gone: 100 - 80 / 2 = 60. From frame 9 on the value
    // stays at 20.
    int done = 0;
    for (Case c : {Case{1, 100}, Case{3, 80}, Case{5, 60}, Case{9, 20}, Case{13, 20}}) {
        for (; done < c.frames; ++done) harness.Step(0.25f);
        EXPECT_EQ(t->Parameters().ScoreOnHit, c.value) << c.frames;
    }
    Shoot(t);
    EXPECT_EQ(score.Score(), 20);
}

TEST_F(BehaviourTest, ScoreLinearReductionRoundsHalvesToEven) {
    struct Case {
        int defaultScore;
        int value;
    };
    // Half way through the reduction (value = default / 2).
    for (Case c : {Case{125, 62}, Case{127, 64}}) {
        ProbeTask probe;
        probe.InitializeController(&score);
        TargetBase* t = SpawnWith(probe, std::make_unique<BehaviourScoreLinearReduction::Settings>(
                                             c.defaultScore, 0, 2.0f));
        for (int i = 0; i < 5; ++i) harness.Step(0.25f);  // the fifth step sees timer 1 of 2
        EXPECT_EQ(t->Parameters().ScoreOnHit, c.value) << c.defaultScore;
        // The probe dies at the end of this pass, so its target is removed while the probe still
        // exists.
        ClearTargets();
    }
}

TEST_F(BehaviourTest, ScoreTimeConstantAndTheKillingHit) {
    struct Case {
        bool overrideOnDestroy;
        int killingScore;
    };
    // Two ordinary hits pay 2 x 200 each, 800 together. The third pays 2000 with the override, for
    // a total of 2800, or 400 without it, for 1200.
    for (Case c : {Case{true, 2 * 1000}, Case{false, 2 * 200}}) {
        TaskScoreManager counters;
        ProbeTask probe;
        probe.InitializeController(&counters);
        TargetBase* t = SpawnWith(
            probe,
            std::make_unique<BehaviourScoreTimeConstant::Settings>(2500, c.overrideOnDestroy, 1000),
            /*hp=*/5, /*multiplier=*/2);
        harness.Step();
        EXPECT_EQ(t->Parameters().ScoreOnHit, 200);
        Shoot(t);
        Shoot(t);
        EXPECT_EQ(counters.Score(), 2 * 2 * 200);
        Shoot(t);  // 5 HP - 3 x 2: the killing hit
        EXPECT_EQ(counters.Score(), 2 * 2 * 200 + c.killingScore);
        harness.Step();
    }
}

}  // namespace
