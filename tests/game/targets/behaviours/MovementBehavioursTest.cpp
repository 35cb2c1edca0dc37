// Movement behaviours traced frame by frame on live targets, over seeded runs.
#include <gtest/gtest.h>

#include <cmath>

#include "../../tasks/ProbeTask.h"
#include "../../tasks/TaskTestSupport.h"
#include "engine/core/Random.h"
#include "game/targets/TargetBotObject.h"
#include "game/targets/TargetStaticObject.h"
#include "game/targets/behaviours/BehaviourMovementCircle.h"
#include "game/targets/behaviours/BehaviourMovementFall.h"
#include "game/targets/behaviours/BehaviourMovementInputStrafe.h"
#include "game/targets/behaviours/BehaviourMovementInputStrafe360.h"
#include "game/targets/behaviours/BehaviourMovementJump.h"
#include "game/targets/behaviours/BehaviourMovementJumpPlus.h"
#include "game/targets/behaviours/BehaviourMovementSinStrafe.h"
#include "game/targets/behaviours/BehaviourMovementStrafe360.h"
#include "game/targets/behaviours/BehaviourMovementSwitchStrafe.h"
#include "game/targets/behaviours/BehaviourMovementWallBounce.h"
#include "game/targets/behaviours/BehaviourMovementWallShot.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Frame length for the long runs. Tests that compare exact positions use steps such as 0.125 or
// 0.25 instead, which binary floats hold without rounding.
constexpr float kDt = 1.0f / 60.0f;

// Distance in the xz plane. Height is left out, so jumps and crouches do not disturb the radius
// checks.
float Horizontal(Vector3 p, Vector3 c) {
    return std::hypot(p.x - c.x, p.z - c.z);
}

// Spawns live targets with chosen movement behaviours and keeps their controllers, so a test can
// step frames and read both the target's position and the behaviour's own fields. The controllers
// share one set of score counters.
class MovementTest : public TaskFixture {
protected:
    // A fresh probe controller per spawn: a controller builds its definition only once.
    template <class... S>
    TargetBase* Spawn(Vector3 at, std::unique_ptr<S>... settings) {
        return SpawnShape(TargetShape::Sphere, at, std::move(settings)...);
    }
    template <class... S>
    TargetBase* SpawnBot(Vector3 at, std::unique_ptr<S>... settings) {
        return SpawnShape(TargetShape::Bot, at, std::move(settings)...);
    }
    // Both spawn helpers end here. The settings are moved into a shared list because the
    // definition is stored in a std::function, which must be copyable, and a lambda that captured
    // unique_ptrs would not be.
    template <class... S>
    TargetBase* SpawnShape(TargetShape shape, Vector3 at, std::unique_ptr<S>... settings) {
        // The vector holds pointers, so the reference taken next stays valid when later spawns
        // make it grow.
        probes.push_back(std::make_unique<ProbeTask>());
        ProbeTask& task = *probes.back();
        task.InitializeController(&score);
        auto list = std::make_shared<std::vector<std::shared_ptr<TargetBehaviourParameterBase>>>();
        (list->push_back(std::shared_ptr<TargetBehaviourParameterBase>(std::move(settings))), ...);
        task.makeDefinition = [=] {
            std::vector<std::unique_ptr<TargetBehaviourParameterBase>> behaviours;
            // Clones are handed over because the definition takes ownership, while the originals
            // stay in the list for as long as the lambda exists.
            for (const auto& s : *list) behaviours.push_back(s->Clone());
            std::unique_ptr<TargetObjectParameterBase> object;
            // The object settings must match the shape: a bot takes separate body and head
            // multipliers and a crouch value, a sphere just one multiplier.
            if (shape == TargetShape::Bot)
                object = std::make_unique<TargetBotObject::Settings>(1, 4, 0.6f);
            else
                object = std::make_unique<TargetStaticObject::Settings>(1);
            std::vector<TargetSpawnData> defs;
            defs.emplace_back(shape, TargetParameters(1, 100, 1, false, false, false),
                              std::move(object), std::move(behaviours));
            return defs;
        };
        return task.Spawn(at);
    }
    // The index counts accepted behaviours, so a refused one takes no place. The behaviour at that
    // index must be a B, since the cast result is dereferenced directly.
    template <class B>
    static B& Behaviour(TargetBase* t, int index = 0) {
        return *dynamic_cast<B*>(t->GetBehaviour(index));
    }
    // The missed flags of every destruction reported so far.
    std::vector<bool> Destroyed() const {
        // Flags are joined in the order the probes were spawned, not in the order of destruction.
        std::vector<bool> all;
        for (const auto& p : probes)
            all.insert(all.end(), p->destroyed.begin(), p->destroyed.end());
        return all;
    }
    // Targets go first and their controllers after them, so no live target is left behind without
    // one. Clearing the probes also empties what Destroyed returns.
    void Reset() {
        ClearTargets();
        probes.clear();
    }

    std::vector<std::unique_ptr<ProbeTask>> probes;
};

// Two behaviours that both move the root cannot coexist, so the second is refused. The sine swing
// moves the local object under the root, so it can run together with the strafe.
TEST_F(MovementTest, ASecondPositionBehaviourIsRefusedAndSinStrafeSwingsBesideOne) {
    TargetBase* t = Spawn({0, 3, 10},
                          std::make_unique<BehaviourMovementSwitchStrafe::Settings>(
                              Vector2{2, 2}, Vector2{-5, 5}, Vector2{10, 10}),
                          std::make_unique<BehaviourMovementWallShot::Settings>(
                              -100.0f, Vector2{0, 0}, Vector2{1, 1}),
                          std::make_unique<BehaviourMovementSinStrafe::Settings>(2.0f, 0.5f));
    ASSERT_EQ(t->BehaviourCount(), 2) << "the wall shot clashes with the strafe";
    // Index 1 although its settings came third, because the refused wall shot holds no slot.
    auto& sin = Behaviour<BehaviourMovementSinStrafe>(t, 1);
    harness.Step(0.25f);
    float a0 = sin.angle;
    // A swing of 2 s turns 180 degrees a second, or 45 in the first 0.25 s step. Removing those 45
    // must leave a whole number, whatever start angle was drawn.
    EXPECT_EQ(a0, std::floor(a0 - 45.0f) + 45.0f) << "a whole start angle plus 45 degrees";
    for (int i = 0; i < 8; ++i) {
        harness.Step(0.25f);
        EXPECT_NEAR(t->LocalPosition().x, 0.5f * std::sin(sin.angle * 0.017453292f), 1e-5f);
        EXPECT_EQ(t->LocalPosition().y, 0);
    }
    EXPECT_NEAR(sin.angle - a0, 360.0f, 1e-3f) << "one swing in timeLoop seconds";
    // Nine steps of 0.25 s at speed 2 to the left make -4.5, still inside the edge at -5. The turn
    // time of 10 s keeps the strafe from reversing before that.
    EXPECT_NEAR(PositionOf(t).x, -2.0f * 2.25f, 1e-4f) << "the root strafed meanwhile";
}

// The target starts 10 units from the centre's axis and 1 above the centre. It must keep that
// radius and its own height of 2, not the centre's.
TEST_F(MovementTest, CircleKeepsItsRadiusAndHeightAndFlipsAtTheFirstStep) {
    TargetBase* t = Spawn({10, 2, 0}, std::make_unique<BehaviourMovementCircle::Settings>(
                                          Vector2{30, 30}, Vector2{1, 3}, Vector3{0, 1, 0}));
    auto& c = Behaviour<BehaviourMovementCircle>(t);
    harness.Step(0);  // initialise with no time: no flip yet
    bool first = c.clockwise;
    harness.Step(kDt);
    EXPECT_NE(c.clockwise, first);
    // The flip draws a new time between 1 and 3 s, from which at most this one step has been
    // taken.
    EXPECT_GE(c.timer, 1.0f - kDt);
    // Ten seconds with turn times of at most 3 s hold at least three flips, so the radius is
    // checked in both directions.
    for (int i = 0; i < 600; ++i) {
        harness.Step(kDt);
        Vector3 p = PositionOf(t);
        ASSERT_NEAR(Horizontal(p, {0, 1, 0}), 10.0f, 1e-3f);
        ASSERT_EQ(p.y, 2.0f);
    }
}

// Gravity brings the speed to the limit of 10 after 10 / 9.81 = 1.019 s. The tolerance allows for
// the step of 0.01 s in which the limit is met.
TEST_F(MovementTest, FallReachesItsSpeedLimitAndExpiresBelowTheResetHeight) {
    TargetBase* t =
        Spawn({0, 100, 10}, std::make_unique<BehaviourMovementFall::Settings>(1.0f, 1.0f, 10.0f));
    auto& f = Behaviour<BehaviourMovementFall>(t);
    const float dt = 0.01f;
    float time = 0;
    while (f.velocity > -10.0f) {
        harness.Step(dt);
        time += dt;
        ASSERT_LT(time, 2.0f);
    }
    EXPECT_NEAR(time, 10.0f / 9.81f, 0.011f);
    // At the limit the speed must equal -10 exactly. The target has dropped about 15 units from
    // 100 by the end of this loop, far from the height where it expires.
    for (int i = 0; i < 100; ++i) {
        harness.Step(dt);
        ASSERT_EQ(f.velocity, -10.0f);
    }
    ASSERT_TRUE(Destroyed().empty());
    // Falls on at 10 per second until its centre is below 1 + half its scale.
    while (Destroyed().empty()) {
        // Read before the step, because the object is gone after the one in which it expires. One
        // step falls 0.1, so the last height minus 0.1 must lie below 1 + 0.5 = 1.5.
        float before = PositionOf(t).y;
        harness.Step(dt);
        if (Destroyed().empty())
            ASSERT_GE(PositionOf(t).y, 1.5f);
        else
            EXPECT_LT(before - 0.1f, 1.5f);
    }
    EXPECT_EQ(Destroyed(), std::vector<bool>{true});
}

TEST_F(MovementTest, JumpTurnsAtTheEdgeAndBouncesAtTheSetRate) {
    // Spawned 0.2 past the right edge, so the first step has to turn it. It is put back on the
    // edge at 5 and then moves 3 x 0.01 to the left, which gives 4.97.
    TargetBase* t = Spawn({5.2f, 1, 10}, std::make_unique<BehaviourMovementJump::Settings>(
                                             Vector2{2, 2}, Vector2{3, 3}, Vector2{-5, 5}, 1.0f));
    auto& j = Behaviour<BehaviourMovementJump>(t);
    harness.Step(0.01f);
    EXPECT_FALSE(j.moveRight);
    EXPECT_NEAR(PositionOf(t).x, 5.0f - 0.03f, 1e-5f);
    float a0 = j.angle;
    float peak = 0;
    // For a bounce height of 2 the angle grows by 250 degrees a second, so 72 steps of 0.01 s
    // cover the 180 degrees of one bounce. The peak is the base height 1 plus 2.
    for (int i = 0; i < 72; ++i) {
        harness.Step(0.01f);
        peak = std::max(peak, PositionOf(t).y);
    }
    EXPECT_NEAR(j.angle - a0, 180.0f, 1e-3f) << "a full bounce takes 0.72 s";
    EXPECT_NEAR(peak, 3.0f, 0.01f) << "the peak is 2 above the base";
}

// The edge is checked at the start of a step, so a target may overshoot by one step at top speed:
// 8 x 0.05 = 0.4 beyond 4. The height has no such slack; it stays between the base 1 and 1 + 3.
TEST_F(MovementTest, JumpAndJumpPlusStayWithinOneStepOfTheirBoundsOverSeededRuns) {
    const float dt = 0.05f;
    for (int seed = 1; seed <= 20; ++seed) {
        // Seeded before the spawns, so that the draws made at start-up repeat from run to run too.
        engine::Random::InitState(seed);
        TargetBase* a = Spawn({0, 1, 10}, std::make_unique<BehaviourMovementJump::Settings>(
                                              Vector2{1, 3}, Vector2{2, 8}, Vector2{-4, 4}, 1.5f));
        // The two ranges come in the opposite order to the plain jump: here speed is first and
        // bounce height second.
        TargetBase* b = Spawn({1, 1, 12}, std::make_unique<BehaviourMovementJumpPlus::Settings>(
                                              Vector2{2, 8}, Vector2{1, 3}, Vector2{-4, 4}, 1.5f));
        for (int i = 0; i < 400; ++i) {
            harness.Step(dt);
            for (TargetBase* t : {a, b}) {
                Vector3 p = PositionOf(t);
                ASSERT_GE(p.x, -4 - 8 * dt - 1e-4f) << "seed " << seed;
                ASSERT_LE(p.x, 4 + 8 * dt + 1e-4f) << "seed " << seed;
                ASSERT_GE(p.y, 1.0f - 1e-5f);
                ASSERT_LE(p.y, 4.0f + 1e-4f);
            }
        }
        Reset();
    }
}

TEST_F(MovementTest, JumpPlusRerollsItsBounceAtEachLanding) {
    TargetBase* t = Spawn({0, 1, 10}, std::make_unique<BehaviourMovementJumpPlus::Settings>(
                                          Vector2{2, 8}, Vector2{1, 3}, Vector2{-40, 40}, 1.0f));
    auto& j = Behaviour<BehaviourMovementJumpPlus>(t);
    // A step of no time initialises the behaviour without moving it, so the angle set next is not
    // overwritten and x is still 0.
    harness.Step(0);
    // Past 180 degrees, so the next step counts as a landing. It takes off 180 and advances by the
    // new height's rate: with a height of 2 the angle becomes 20 + 20 / 8 = 22.5. The x check
    // shows that the same step already moves with the new speed and direction.
    j.angle = 200;
    harness.Step(0.01f);
    EXPECT_NEAR(j.angle, 20.0f + 2000.0f * 0.01f / (j.currentJumpHeight * 4), 1e-4f);
    EXPECT_NEAR(PositionOf(t).x, 0.01f * j.currentSpeed * float(j.hDirection), 1e-5f);
    // Over many landings both directions and several speeds come up.
    int left = 0, right = 0;
    float lastSpeed = j.currentSpeed;
    int speedChanges = 0;
    // Even at the greatest height, 3, a bounce lasts 180 / (2000 / 12) = 1.08 s, so these 30 s
    // contain at least 27 landings. That leaves ample room for more than 10 speed changes.
    for (int i = 0; i < 3000; ++i) {
        harness.Step(0.01f);
        (j.hDirection > 0 ? right : left)++;
        if (j.currentSpeed != lastSpeed) ++speedChanges, lastSpeed = j.currentSpeed;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_GT(speedChanges, 10);
}

// Reversals have two causes, the edge and the timer, and the test has to tell them apart. The
// short turn times of 0.05 to 0.3 s make the timer run out often, also close to the edges, where
// it must not reverse the target.
TEST_F(MovementTest, SwitchStrafeNeverReversesOnItsTimerWithinOneUnitOfAnEdge) {
    const float dt = 0.02f;
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        TargetBase* t = Spawn({0, 2, 10}, std::make_unique<BehaviourMovementSwitchStrafe::Settings>(
                                              Vector2{3, 6}, Vector2{-3, 3}, Vector2{0.05f, 0.3f}));
        auto& s = Behaviour<BehaviourMovementSwitchStrafe>(t);
        harness.Step(0);
        // The first direction is not drawn: the strafe starts to the left for every seed.
        EXPECT_FALSE(s.moveRight);
        int timerReversals = 0;
        for (int i = 0; i < 600; ++i) {
            // Position and direction are taken before the step because the behaviour decides from
            // where it stands then. A flip that began at or beyond an edge is the edge's doing and
            // is skipped below.
            float x = PositionOf(t).x;
            bool before = s.moveRight;
            harness.Step(dt);
            ASSERT_GE(PositionOf(t).x, -3 - 6 * dt - 1e-4f);
            ASSERT_LE(PositionOf(t).x, 3 + 6 * dt + 1e-4f);
            if (s.moveRight == before || x >= 3 || x <= -3) continue;
            // A reversal away from the edges: only more than one unit inside.
            ASSERT_GT(x, -2.0f) << "seed " << seed << " step " << i;
            ASSERT_LT(x, 2.0f) << "seed " << seed << " step " << i;
            ++timerReversals;
        }
        // Guards against an empty proof: without timer reversals the checks above would not have
        // run at all.
        EXPECT_GT(timerReversals, 0) << "seed " << seed;
        Reset();
    }
}

// The seeded runs check the bounds with an allowance of one step at top speed, 9 x 0.02 = 0.18.
// The second part checks a single reflection with fixed values.
TEST_F(MovementTest, WallBounceStaysInItsRectangleAndReflectsAtTheEdge) {
    const float dt = 0.02f;
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        TargetBase* t =
            Spawn({0, 3, 10}, std::make_unique<BehaviourMovementWallBounce::Settings>(
                                  Vector2{4, 9}, Vector2{-5, 5}, Vector2{1, 6}, Vector2{0.5f, 2}));
        for (int i = 0; i < 1000; ++i) {
            harness.Step(dt);
            Vector3 p = PositionOf(t);
            ASSERT_GE(p.x, -5 - 9 * dt - 1e-4f) << "seed " << seed;
            ASSERT_LE(p.x, 5 + 9 * dt + 1e-4f) << "seed " << seed;
            ASSERT_GE(p.y, 1 - 9 * dt - 1e-4f) << "seed " << seed;
            ASSERT_LE(p.y, 6 + 9 * dt + 1e-4f) << "seed " << seed;
            ASSERT_EQ(p.z, 10.0f);
        }
        Reset();
    }
    // Past the right edge, moving right: reflected and put back on the edge line first.
    TargetBase* t =
        Spawn({0, 3, 10}, std::make_unique<BehaviourMovementWallBounce::Settings>(
                              Vector2{5, 5}, Vector2{-5, 5}, Vector2{1, 6}, Vector2{100, 100}));
    // The timer of 100 s keeps a random change of direction out of this part. The empty step
    // initialises the behaviour first, so the direction set by hand survives.
    auto& w = Behaviour<BehaviourMovementWallBounce>(t);
    harness.Step(0);
    // Direction 0 is along +x, so at speed 5 the target heads for the right edge. From 5.3 it is
    // put back on 5, its speed becomes -5, and 0.1 s moves it on to 4.5.
    w.SetDirection(0);
    t->GetTransform()->SetPosition({5.3f, 3, 10});
    harness.Step(0.1f);
    EXPECT_NEAR(PositionOf(t).x, 4.5f, 1e-5f);
    EXPECT_NEAR(w.currentSpeed.x, -5.0f, 1e-5f);
}

TEST_F(MovementTest, WallShotWaitsThenSlidesAndIsMissedPastItsThreshold) {
    TargetBase* t = Spawn({4, 3, 10}, std::make_unique<BehaviourMovementWallShot::Settings>(
                                          -1.0f, Vector2{1.5f, 1.5f}, Vector2{2, 2}));
    // Steps of 0.125 s are exact: twelve of them use up the 1.5 s wait.
    for (int i = 0; i < 12; ++i) {
        // The wait is used up in the twelfth step, but that step does not move yet. The first
        // slide of 2 x 0.125 = 0.25 comes in the thirteenth.
        harness.Step(0.125f);
        ASSERT_EQ(PositionOf(t).x, 4.0f) << "still at " << (i + 1) * 0.125f << " s";
    }
    harness.Step(0.125f);
    EXPECT_EQ(PositionOf(t).x, 3.75f);
    // 0.25 a step from 3.75: -1 is reached after 19 more steps, and passed after 20.
    for (int i = 0; i < 19; ++i) harness.Step(0.125f);
    EXPECT_EQ(PositionOf(t).x, -1.0f);
    EXPECT_TRUE(Destroyed().empty()) << "not below the threshold yet";
    harness.Step(0.125f);
    EXPECT_EQ(Destroyed(), std::vector<bool>{true});
}

// The simulated player: a bot, so that the crouch rate is kept.
TEST_F(MovementTest, InputStrafeCrouchesForTheDrawnTimeAndNeverJumpsWhileCrouched) {
    TargetBase* t = SpawnBot({0, 0, 10}, std::make_unique<BehaviourMovementInputStrafe::Settings>(
                                             10.0f, 4.0f, 5.0f, 2.0f, 0.1f, 1.0f, 100, 100,
                                             Vector2{-6, 6}, Vector2{1, 2}, Vector2{1, 1}));
    auto& s = Behaviour<BehaviourMovementInputStrafe>(t);
    harness.Step(0.1f);  // chanceTimer starts at 0: the first step rolls, and crouch wins
    EXPECT_NEAR(s.crouchTimer, 1.0f, 1e-6f);
    EXPECT_EQ(t->CrouchRate(), 0.0f);
    // The rate follows last step's crouching flag, so it starts rising one step late.
    const float rising[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f};
    // The rate climbs by 2 a second, or 0.2 a step. It is still 0 in the first of these nine steps
    // and reaches 1 in the sixth, where it is capped.
    for (float r : rising) {
        harness.Step(0.1f);
        EXPECT_NEAR(t->CrouchRate(), r, 1e-5f);
        EXPECT_EQ(PositionOf(t).y, 0.0f) << "no jump while crouching";
    }
    // With both chances at 100 a grounded roll always picks the crouch first, so the target
    // never jumps: the crouch recurs as soon as the last one is over.
    for (int i = 0; i < 50; ++i) {
        // Between two crouches the rate falls for at most two steps, so it does not drop below 1 -
        // 2 x 0.2 = 0.6. Any longer gap would have left room for a jump.
        harness.Step(0.1f);
        ASSERT_EQ(PositionOf(t).y, 0.0f);
        ASSERT_GE(t->CrouchRate(), 0.6f);
    }
}

TEST_F(MovementTest, InputStrafeJumpsOnlyOnceTheCrouchRateIsBelowATenth) {
    // The seventh value is the jump chance and the eighth the crouch chance: a roll here jumps if
    // it is allowed to and does not start a crouch. Rolls are 0.05 s apart, so every step of 0.1 s
    // has one.
    TargetBase* t = SpawnBot({0, 0, 10}, std::make_unique<BehaviourMovementInputStrafe::Settings>(
                                             10.0f, 4.0f, 5.0f, 2.0f, 0.05f, 1.0f, 100, 0,
                                             Vector2{-6, 6}, Vector2{1, 2}, Vector2{1, 1}));
    auto& s = Behaviour<BehaviourMovementInputStrafe>(t);
    t->SetCrouchRate(0.5f);  // still standing up from a crouch
    // The rate falls from 0.5 by 0.2 a step to 0.3, 0.1 and then 0, so the jump must wait for the
    // third step. The small tolerance covers the rounding of 0.1.
    for (int i = 0; i < 5 && s.yVelocity == 0; ++i) {
        harness.Step(0.1f);
        if (s.yVelocity == 0) ASSERT_GE(t->CrouchRate(), 0.1f - 1e-6f);
    }
    EXPECT_EQ(s.yVelocity, 5.0f);
    EXPECT_LT(t->CrouchRate(), 0.1f);
}

TEST_F(MovementTest, InputStrafeJumpsOnlyFromTheGroundAndLandsOnIt) {
    TargetBase* t = SpawnBot({0, 0, 10}, std::make_unique<BehaviourMovementInputStrafe::Settings>(
                                             10.0f, 4.0f, 5.0f, 2.0f, 0.05f, 1.0f, 100, 0,
                                             Vector2{-6, 6}, Vector2{1, 2}, Vector2{1, 1}));
    auto& s = Behaviour<BehaviourMovementInputStrafe>(t);
    harness.Step(0.02f);
    EXPECT_EQ(s.yVelocity, 5.0f) << "the first step already rolls the jump";
    int takeOffs = 0;
    // The first take-off has happened already and is not counted, as the previous speed starts at
    // 5.
    float previousVy = s.yVelocity;
    for (int i = 0; i < 1000; ++i) {
        float y = PositionOf(t).y;
        harness.Step(0.02f);
        Vector3 p = PositionOf(t);
        ASSERT_GE(p.y, 0.0f);
        // No overshoot is allowed here, unlike in the plain strafes, because this behaviour stops
        // on the edge itself.
        ASSERT_GE(p.x, -6.0f);
        ASSERT_LE(p.x, 6.0f);
        // The upward speed is exactly 5 only in the step of a take-off, since gravity lowers it
        // afterwards. The change to 5 therefore marks a jump, and the height read before the step
        // shows where it began.
        if (s.yVelocity == 5.0f && previousVy != 5.0f) {
            ++takeOffs;
            ASSERT_EQ(y, 0.0f) << "a take-off only from the ground";
        }
        if (y > 0) ASSERT_EQ(t->CrouchRate(), 0.0f) << "never crouches in the air";
        previousVy = s.yVelocity;
    }
    EXPECT_GT(takeOffs, 5);
}

// Strafe input only (no crouch, no jump): the speed builds up by the acceleration, is capped,
// drops to 0 at the area's edge, and the strafe key flips on the turn timer.
TEST_F(MovementTest, InputStrafeAcceleratesToItsSpeedAndStopsAtTheAreaEdge) {
    TargetBase* t = SpawnBot({0, 0, 10}, std::make_unique<BehaviourMovementInputStrafe::Settings>(
                                             10.0f, 4.0f, 5.0f, 2.0f, 0.5f, 1.0f, 0, 0,
                                             Vector2{-2, 2}, Vector2{2.05f, 2.05f}, Vector2{1, 1}));
    auto& s = Behaviour<BehaviourMovementInputStrafe>(t);
    harness.Step(0);
    // The first key is drawn at random, so the expected values below are multiplied by it and hold
    // for either side.
    const float key = s.xAxis;
    ASSERT_TRUE(key == 1.0f || key == -1.0f);
    const float speeds[] = {1.25f, 2.5f, 3.75f, 4, 4};  // +10 per second, capped at 4
    float x = 0;
    // The speed is raised before the position moves, so the first step already covers 1.25 x
    // 0.125. The five steps add up to 15.5 x 0.125 = 1.9375.
    for (float v : speeds) {
        harness.Step(0.125f);
        x += key * v * 0.125f;
        EXPECT_NEAR(s.velocity.x, key * v, 1e-5f);
        EXPECT_NEAR(PositionOf(t).x, x, 1e-5f);
    }
    // 1.9375 units so far: the next step would pass the edge at 2 and stops on it.
    harness.Step(0.125f);
    // A second step against the edge: the key is still held, yet position and speed must stay
    // where they are.
    harness.Step(0.125f);
    EXPECT_EQ(PositionOf(t).x, 2.0f * key);
    EXPECT_EQ(s.velocity.x, 0.0f);
    // The turn time (2.05 s) runs out at the 17th step of 0.125 s: the key flips.
    for (int i = 7; i < 16; ++i) harness.Step(0.125f);
    EXPECT_EQ(s.xAxis, key);
    harness.Step(0.125f);
    EXPECT_EQ(s.xAxis, -key);
    EXPECT_EQ(s.velocity.x, 0.0f) << "the old key still pushed into the edge this step";
    // The new key acts one step after the flip and starts from a speed of 0, so the target leaves
    // the edge at 1.25.
    harness.Step(0.125f);
    EXPECT_NEAR(s.velocity.x, -key * 1.25f, 1e-5f);
    EXPECT_NEAR(PositionOf(t).x, key * (2.0f - 1.25f * 0.125f), 1e-5f);
}

// All inputs are mixed here, with a chance of 20 each for jumping and crouching. The speed must
// pass 1 in both directions within ten seconds, so that a target stuck at an edge does not pass.
TEST_F(MovementTest, InputStrafeStaysInItsAreaAndStrafesBothWaysOverSeededRuns) {
    for (int seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        TargetBase* t =
            SpawnBot({0, 0, 10}, std::make_unique<BehaviourMovementInputStrafe::Settings>(
                                     20.0f, 6.0f, 4.0f, 4.0f, 0.5f, 1.0f, 20, 20, Vector2{-3, 3},
                                     Vector2{0.3f, 1.0f}, Vector2{0.2f, 0.6f}));
        auto& s = Behaviour<BehaviourMovementInputStrafe>(t);
        bool wentLeft = false, wentRight = false;
        for (int i = 0; i < 600; ++i) {
            harness.Step(kDt);
            Vector3 p = PositionOf(t);
            ASSERT_GE(p.x, -3.0f);
            ASSERT_LE(p.x, 3.0f);
            ASSERT_GE(p.y, 0.0f);
            ASSERT_GE(t->CrouchRate(), 0.0f);
            ASSERT_LE(t->CrouchRate(), 1.0f);
            wentLeft = wentLeft || s.velocity.x < -1;
            wentRight = wentRight || s.velocity.x > 1;
        }
        EXPECT_TRUE(wentLeft && wentRight) << "seed " << seed;
        Reset();
    }
}

// Both targets spawn at an offset of (6, 8) from the centre, which fixes the radius at 10. They
// differ in where on the circle they begin, which the tiny first steps show before either has
// moved noticeably.
TEST_F(MovementTest, ArcStrafesStayOnTheirCircle) {
    const Vector3 center{1, 0, 2};
    for (int seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        // InputStrafe360 starts where it was spawned.
        TargetBase* a =
            SpawnBot({7, 0, 10}, std::make_unique<BehaviourMovementInputStrafe360::Settings>(
                                     10.0f, 5.0f, 4.0f, 3.0f, 0.5f, 1.0f, 20, 20,
                                     Vector2{0.5f, 1.5f}, Vector2{0.2f, 0.5f}, center));
        harness.Step(0.001f);
        EXPECT_NEAR(PositionOf(a).x, 7.0f, 0.01f);
        EXPECT_NEAR(PositionOf(a).z, 10.0f, 0.01f);
        // Strafe360 starts straight along +z from the centre.
        TargetBase* b = Spawn({7, 3, 10}, std::make_unique<BehaviourMovementStrafe360::Settings>(
                                              8.0f, 6.0f, 2.0f, Vector2{0.5f, 1.5f},
                                              Vector2{0.3f, 1.0f}, Vector2{2, 4}, center));
        // The spawn point sets only the radius for this one. It begins at x = 1, directly along +z
        // from the centre, and its height stays in the range 2 to 4.
        harness.Step(0.001f);
        EXPECT_NEAR(PositionOf(b).x, center.x, 0.01f);
        const float r = 10.0f;  // |(6, 8)|
        for (int i = 0; i < 600; ++i) {
            harness.Step(kDt);
            ASSERT_NEAR(Horizontal(PositionOf(a), center), r, 1e-3f);
            ASSERT_NEAR(Horizontal(PositionOf(b), center), r, 1e-3f);
            ASSERT_GE(PositionOf(a).y, 0.0f);
            ASSERT_GE(PositionOf(b).y, 2.0f);
            ASSERT_LE(PositionOf(b).y, 4.0f);
        }
        Reset();
    }
}

// Each target has a zero where the movement may divide or normalise: a radius of 0 from spawning
// on the centre, a bounce height of 0, and a swing time of 0.
TEST_F(MovementTest, DegenerateValuesGiveFinitePositions) {
    TargetBase* a = Spawn({0, 3, 0}, std::make_unique<BehaviourMovementStrafe360::Settings>(
                                         8.0f, 6.0f, 2.0f, Vector2{0.5f, 1.5f}, Vector2{0.3f, 1.0f},
                                         Vector2{2, 4}, Vector3{0, 0, 0}));
    TargetBase* b = Spawn({0, 1, 5}, std::make_unique<BehaviourMovementJump::Settings>(
                                         Vector2{0, 0}, Vector2{1, 1}, Vector2{-5, 5}, 1.0f));
    TargetBase* c =
        Spawn({0, 1, 5}, std::make_unique<BehaviourMovementSinStrafe::Settings>(0.0f, 1.0f));
    harness.StepFrames(30);
    for (TargetBase* t : {a, b, c}) {
        // The swing moves the local position while the others move the root, so the two are added.
        // A NaN in either one carries into the sum and fails the check.
        Vector3 p = PositionOf(t) + t->LocalPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

// Settings of the wrong type must leave the instance unbound and not stop it from being created.
// Both calls at the end then run with neither settings nor a target, so the test passes if they
// return without touching either.
TEST_F(MovementTest, ABehaviourWithoutItsSettingsDoesNothing) {
    BehaviourMovementWallShot::Settings other(-1.0f, Vector2{0, 0}, Vector2{1, 1});
    auto unbound = BehaviourMovementFall().CreateInstance(other.Clone());
    ASSERT_TRUE(unbound);
    EXPECT_EQ(dynamic_cast<BehaviourMovementFall*>(unbound.get())->settings, nullptr);
    unbound->OnInitialize();
    unbound->OnUpdate(0.1f);
}

}  // namespace
