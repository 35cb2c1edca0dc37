// Targets: hits, damage and scores, the one-time destruction report, behaviour conflicts,
// scale, HP bar, hit flash and the bot's crouch.
#include <gtest/gtest.h>

#include "../tasks/ProbeTask.h"
#include "../tasks/TaskTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/play/GameController.h"
#include "game/targets/TargetBotObject.h"
#include "game/targets/TargetHpBar.h"
#include "game/targets/TargetRenderer.h"
#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourLifetimeConstant.h"
#include "game/targets/behaviours/BehaviourScaleGrow.h"
#include "game/targets/behaviours/BehaviourScaleRandom.h"
#include "game/targets/behaviours/BehaviourScoreLinearReduction.h"
#include "game/tasks/TaskBase.h"

namespace {

using engine::Vector3;

// One sphere kind with the given parameters, multiplier and behaviour settings.
std::function<std::vector<TargetSpawnData>()> Kind(
    TargetParameters parameters, int multiplier,
    std::function<std::vector<std::unique_ptr<TargetBehaviourParameterBase>>()> behaviours = {}) {
    // The lambda copies the parameters, the multiplier and the behaviour factory, so it stays
    // usable after Kind returns. Each call builds new settings objects, because a spawn definition
    // owns its settings through unique_ptr and cannot share them. An empty factory has to be
    // tested first: calling an empty std::function throws, so it gives an empty behaviour list
    // instead.
    return [=] {
        std::vector<TargetSpawnData> list;
        list.emplace_back(TargetShape::Sphere, parameters,
                          std::make_unique<TargetStaticObject::Settings>(multiplier),
                          behaviours
                              ? behaviours()
                              : std::vector<std::unique_ptr<TargetBehaviourParameterBase>>{});
        return list;
    };
}

// Couples one probe controller to the score counters the tests read. The probe is a member of the
// derived class, so it is destroyed before the base fixture.
class TargetBaseTest : public TaskFixture {
protected:
    TargetBaseTest() { task.InitializeController(&score); }
    ProbeTask task;
};

TEST_F(TargetBaseTest, KillingHitWithMultiplierScoresAndReportsAKill) {
    // The arguments that matter here are 3 HP, 25 points and base scale 1. The multiplier of 4
    // scales both damage and points: 3 - 4 leaves -1 HP, which is not clamped to 0, and 25 x 4
    // gives 100 points.
    task.makeDefinition = Kind(TargetParameters(3, 25, 1, false, false, false), 4);
    TargetBase* t = task.Spawn();
    Shoot(t);
    EXPECT_EQ(t->Parameters().Hp, -1);
    EXPECT_EQ(score.Score(), 100);
    EXPECT_EQ(score.HitCount(), 1);
    // The probe keeps one flag per reported destruction: false for a kill, true for a target that
    // was missed.
    EXPECT_EQ(task.destroyed, std::vector<bool>{false});
    EXPECT_EQ(score.KillCount(), 1);
    EXPECT_TRUE(Targets().empty()) << "gone from the live list at once";
    EXPECT_NE(t->GetGameObject(), nullptr) << "the object stays until the end of the frame";
}

TEST_F(TargetBaseTest, ScoreOnlyOnDestroyAndInvincible) {
    struct Case {
        TargetParameters parameters;
        int shots;
        int expectedScore;
        int expectedHits;
        size_t expectedDestroyed;
    };
    // Every case uses multiplier 2, so a shot takes 2 HP and is worth 200 points. The last three
    // flags are invincible, HP bar and score only on destroy.
    const Case cases[] = {
        // A hit of 0 (3 -> 1 HP), then the killing hit worth 2 x 100; the third shot meets a
        // target already reported.
        {TargetParameters(3, 100, 1, false, false, true), 3, 200, 2, 1},
        // Never loses HP, every hit scores.
        {TargetParameters(1, 100, 1, true, false, false), 5, 1000, 5, 0},
        // Invincible and scoring only on a kill that never comes.
        {TargetParameters(1, 100, 1, true, false, true), 5, 0, 5, 0},
    };
    // Each case gets its own probe and counters, so totals do not add up across the table. The
    // targets are cleared at the end of each pass while both are still alive.
    for (const Case& c : cases) {
        ProbeTask probe;
        TaskScoreManager counters;
        probe.InitializeController(&counters);
        probe.makeDefinition = Kind(c.parameters, 2);
        TargetBase* t = probe.Spawn();
        // The loop may keep using the pointer after the killing shot, since no frame is stepped in
        // between and the object stays until a frame ends.
        for (int i = 0; i < c.shots; ++i) Shoot(t);
        EXPECT_EQ(counters.Score(), c.expectedScore);
        EXPECT_EQ(counters.HitCount(), c.expectedHits);
        EXPECT_EQ(probe.destroyed.size(), c.expectedDestroyed);
        ClearTargets();
    }
}

// Shoots its target twice late in the frame, after every target has stepped its behaviours.
class LateShooter : public engine::Component {
public:
    // A Ref rather than a raw pointer, because it tests false once the target is destroyed. The
    // test checks exactly that after the frame.
    engine::Ref<TargetBase> target;
    int shots = 0;

protected:
    // LateUpdate runs after the Update of every component, so an expiry found in Update has been
    // reported by the time these shots arrive. The Ref is read again before each use, as an
    // earlier hit could have removed the target.
    void LateUpdate() override {
        for (int i = 0; i < 2; ++i)
            if (TargetBase* t = target.Get()) {
                TaskFixture_Shoot(t);
                ++shots;
            }
        if (TargetBase* t = target.Get()) t->Destroy();
    }
    // Takes the hit through the hitbox, so the target must carry one on its object or on a child.
    static void TaskFixture_Shoot(TargetBase* t) {
        t->GetGameObject()->GetComponentInChildren<TargetHitbox>()->OnHit();
    }
};

// One frame brings an expiry, two hits and an explicit Destroy. The first of them to report must
// win, and the rest must add no report, hit or replacement.
TEST_F(TargetBaseTest, ExpiredTargetIsReportedAndReplacedOnceWhateverElseHitsItThatFrame) {
    task.replaceDestroyed = true;
    task.makeDefinition = Kind(TargetParameters(1, 100, 1, false, false, false), 1, [] {
        // The lifetime of 0.01 s is shorter than one default frame, so a single step is enough to
        // expire the target.
        return BehaviourList(std::make_unique<BehaviourLifetimeConstant::Settings>(0.01f));
    });
    TargetBase* t = task.Spawn();
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<LateShooter>();
    shooter->target = t;
    harness.Step();  // the lifetime runs out in Update; two shots and a Destroy follow
    EXPECT_EQ(shooter->shots, 2) << "the object stood until the end of the frame";
    EXPECT_EQ(task.destroyed, std::vector<bool>{true});
    EXPECT_EQ(score.HitCount(), 0) << "hits on a reported target do not count";
    // A missed target also records its time, so the list holds one entry although nothing was
    // killed.
    EXPECT_EQ(score.ListKillTime().size(), 1u);
    EXPECT_EQ(Targets().size(), 1u) << "one replacement";
    EXPECT_FALSE(shooter->target) << "the expired target is gone after the frame";
}

// The reverse order of the expiry test: here the kill comes first. The lifetime of 5 s is long
// enough to stay out of the way.
TEST_F(TargetBaseTest, KilledTargetIsReportedOnceWhateverElseHitsIt) {
    task.replaceDestroyed = true;
    task.makeDefinition = Kind(TargetParameters(1, 100, 1, false, false, false), 1, [] {
        return BehaviourList(std::make_unique<BehaviourLifetimeConstant::Settings>(5.0f));
    });
    TargetBase* t = task.Spawn();
    Shoot(t);
    Shoot(t);
    t->Destroy();
    EXPECT_EQ(task.destroyed, std::vector<bool>{false});
    EXPECT_EQ(score.HitCount(), 1);
    EXPECT_EQ(score.Score(), 100);
    // The killed target has left the live list already, so the one entry is its replacement. A
    // second report would have spawned another.
    EXPECT_EQ(Targets().size(), 1u);
    // The frame that removes the killed object must not report it again either.
    harness.Step();
    EXPECT_EQ(task.destroyed.size(), 1u);
}

// Frames of 0.25 s add up exactly in binary, so the fourth one reaches 1.0 s with no rounding. The
// recorded age is that of the three frames before it, 0.75 s.
TEST_F(TargetBaseTest, ExpiryCountsAsMissedWithItsAge) {
    task.makeDefinition = Kind(TargetParameters(1, 100, 1, false, false, false), 1, [] {
        return BehaviourList(std::make_unique<BehaviourLifetimeConstant::Settings>(1.0f));
    });
    task.Spawn();
    int frames = 0;
    // The frame limit ends the loop if the target does not expire, so a failure shows as a wrong
    // count and not as a hang.
    while (task.destroyed.empty() && frames < 100) {
        harness.Step(0.25f);
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "expires in the frame that reaches 1 s";
    EXPECT_EQ(task.destroyed, std::vector<bool>{true});
    EXPECT_EQ(score.KillCount(), 0);
    ASSERT_EQ(score.ListKillTime().size(), 1u);
    EXPECT_FLOAT_EQ(score.ListKillTime()[0], 0.75f) << "the age before the expiring frame";
}

TEST_F(TargetBaseTest, ConflictingBehaviourIsRefusedAndLogged) {
    // The capture has to exist before the spawn, because the conflict is logged while the
    // behaviours are being added.
    engine::LogCapture log;
    task.makeDefinition = Kind(TargetParameters(1, 100, 1, false, false, false), 1, [] {
        return BehaviourList(
            std::make_unique<BehaviourScaleRandom::Settings>(engine::Vector2{2, 2}),
            std::make_unique<BehaviourScaleGrow::Settings>(1.0f, 1.0f),
            std::make_unique<BehaviourScoreLinearReduction::Settings>(10, 5, 1.0f),
            std::make_unique<BehaviourLifetimeConstant::Settings>(5.0f),
            std::make_unique<BehaviourLifetimeConstant::Settings>(6.0f));
    });
    TargetBase* t = task.Spawn();
    // Five settings go in and four behaviours come out. The two scale behaviours clash, while the
    // two lifetimes are both accepted.
    EXPECT_EQ(t->BehaviourCount(), 4);
    EXPECT_TRUE(
        log.Contains("TargetBehaviour conflict: failed to add behaviour BehaviourScaleGrow"));
    EXPECT_TRUE(t->BehaviourFlags().HasFlag(BehaviourFlag::Scale));
    EXPECT_TRUE(t->BehaviourFlags().HasFlag(BehaviourFlag::Score));
    harness.Step();
    EXPECT_EQ(t->Scale(), (Vector3{2, 2, 2})) << "the first scale behaviour wins";
}

TEST_F(TargetBaseTest, BaseScaleMultipliesTheTargetsOwnScale) {
    task.makeDefinition = Kind(TargetParameters(1, 100, 2, false, false, false), 1);
    TargetBase* t = task.Spawn();
    // The target's own scale starts at 1, so the base scale of 2 shows unchanged; with an own
    // scale of 0.5 the product is 2 x 0.5 = 1.
    EXPECT_EQ(t->localObjectParent->LocalScale(), (Vector3{2, 2, 2}));
    t->SetScale({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(t->localObjectParent->LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(TargetBaseTest, HpBarFollowsTheHitPoints) {
    task.makeDefinition = Kind(TargetParameters(4, 100, 1, false, true, false), 1);
    TargetBase* t = task.Spawn();
    TargetHpBar* bar = t->HpBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->MaskAnchorMin().x, 1.0f) << "full HP";
    Shoot(t);
    Shoot(t);
    // Two shots of 1 damage leave 2 of 4 HP, a ratio of 0.5.
    EXPECT_FLOAT_EQ(bar->HpValue(), 0.5f);
    EXPECT_FLOAT_EQ(bar->MaskAnchorMin().x, 0.5f);
    bar->SetValue(-3);
    EXPECT_EQ(bar->MaskAnchorMin().x, 1.0f) << "HP below 0 reads as empty";
    // Taken while the bar still exists, since the raw pointer could not tell afterwards whether it
    // was destroyed. The next two shots are the third and fourth, which use up the 4 HP.
    engine::Ref<TargetHpBar> barRef(bar);
    Shoot(t);
    Shoot(t);
    harness.Step();
    EXPECT_FALSE(barRef) << "the bar goes with its target";
}

// The controller is held by unique_ptr so that it can go before its target. The target must then
// drop its link to it, and a later hit must reach neither the dead controller nor the counters.
TEST_F(TargetBaseTest, TargetOutlivingItsControllerReportsNothing) {
    auto owner = std::make_unique<ProbeTask>();
    owner->InitializeController(&score);
    owner->makeDefinition = Kind(TargetParameters(1, 100, 1, false, false, false), 1);
    TargetBase* t = owner->Spawn();
    owner.reset();
    EXPECT_EQ(t->Task(), nullptr);
    Shoot(t);
    EXPECT_EQ(score.HitCount(), 0);
    harness.Step();
}

// The smallest task that reports full-auto fire. Only IsFullAuto matters to the test; the other
// overrides make the class concrete, and no controller is needed because the probe spawns the
// target.
class FullAutoTask : public TaskBase {
public:
    std::string TaskName() const override { return "auto"; }
    std::string TaskId() const override { return "auto"; }
    bool IsCustomizable() const override { return false; }
    bool IsFullAuto() const override { return true; }
    std::unique_ptr<TaskControllerBase> GetTaskController() const override { return nullptr; }
    void SetStatistics(const TaskScoreManager&) override {}
    int AddTaskNameSetter(TaskNameSetter) override { return 0; }
    void RemoveTaskNameSetter(int) override {}
};

TEST_F(TargetBaseTest, FullAutoHitsFlashTheTrackLookForFivePhysicsSteps) {
    // Invincible, so that the same target survives both shots.
    task.makeDefinition = Kind(TargetParameters(1, 100, 1, true, false, false), 1);
    TargetBase* t = task.Spawn();
    auto* renderer = t->GetGameObject()->GetComponentInChildren<TargetRenderer>();
    auto* hitbox = t->GetGameObject()->GetComponentInChildren<TargetHitbox>();
    // Set to a look other than Track, so that both the flash and the return from it can be seen.
    // The step that follows lets the renderer take it up.
    renderer->initialTargetType = TargetRenderer::TargetType::Body;
    // With frames as long as a physics step, the number of frames counted below is the number of
    // physics steps.
    const float step = engine::Time::FixedDeltaTime();
    harness.Step(step);
    ASSERT_EQ(renderer->TargetTextureType(), TargetRenderer::TargetType::Body);

    Shoot(t);  // semi-automatic: no flash
    EXPECT_EQ(renderer->TargetTextureType(), TargetRenderer::TargetType::Body);

    GameController::SetGameInfo(std::make_shared<FullAutoTask>(), std::nullopt, false);
    Shoot(t);
    EXPECT_EQ(renderer->TargetTextureType(), TargetRenderer::TargetType::Track);
    EXPECT_EQ(hitbox->TrackingTimer(), 5);
    int steps = 0;
    while (hitbox->TrackingTimer() > 0 && steps < 20) {
        harness.Step(step);
        ++steps;
        // The step that brings the timer to 0 also restores the look, so Track is expected only
        // while time remains.
        if (hitbox->TrackingTimer() > 0) {
            EXPECT_EQ(renderer->TargetTextureType(), TargetRenderer::TargetType::Track);
        }
    }
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(renderer->TargetTextureType(), TargetRenderer::TargetType::Body)
        << "the look from before the first flash returns";
    // The game info is static and would otherwise carry over into later tests.
    GameController::ResetStaticsForTests();
}

// The bot is assembled by hand. Hitboxes and the scaled parent are assigned before Initialize,
// which hands the multipliers 1 and 4 to body and head.
TEST_F(TargetBaseTest, BotCrouchLowersTheBodyAndCarriesTheHead) {
    engine::GameObject* root = engine::GameObject::Create("Bot");
    auto* bot = root->AddComponent<TargetBotObject>();
    engine::GameObject* body = engine::GameObject::Create("Body", root->GetTransform());
    body->GetTransform()->SetLocalScale({1, 1, 1});
    body->GetTransform()->SetLocalPosition({0, 1, 0});
    engine::GameObject* head = engine::GameObject::Create("Head", root->GetTransform());
    head->GetTransform()->SetLocalPosition({0, 2.4f, 0});
    bot->body = body->AddComponent<TargetHitbox>();
    bot->head = head->AddComponent<TargetHitbox>();
    bot->localObjectParent = root->GetTransform();
    TargetBotObject::Settings settings(1, 4, 0.5f);
    bot->Initialize(&task, TargetParameters(1, 100, 1, false, false, false), &settings);
    EXPECT_EQ(bot->head->DamageMultiplier(), 4);
    EXPECT_EQ(bot->body->DamageMultiplier(), 1);

    struct Case {
        float rate, bodyHeight;
    };
    // The height runs from 1 at rate 0 to 0.5 at rate 1, so rate 0.5 gives 0.75. Rates 2 and -1
    // are kept as given, but the height uses them limited to 0 and 1. At height 0.75 the head sits
    // at 2 x 0.75 + 0.4 = 1.9.
    for (Case c : {Case{1, 0.5f}, Case{0.5f, 0.75f}, Case{2, 0.5f}, Case{-1, 1}}) {
        bot->SetCrouchRate(c.rate);
        EXPECT_EQ(bot->CrouchRate(), c.rate) << "stored unclamped";
        EXPECT_FLOAT_EQ(body->GetTransform()->LocalScale().y, c.bodyHeight) << c.rate;
        EXPECT_FLOAT_EQ(body->GetTransform()->LocalPosition().y, c.bodyHeight);
        // The head keeps its 0.4 above the top of the body (2 x its scale).
        EXPECT_FLOAT_EQ(head->GetTransform()->LocalPosition().y, 2 * c.bodyHeight + 0.4f);
    }
}

}  // namespace
