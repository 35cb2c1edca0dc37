// The legacy target kinds: scoring, hit points, motion sampled over seeded runs against the
// formulas of each kind, and the return to the pool when shot down or expired.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "legacy/targets/TargetCircle.h"
#include "legacy/targets/TargetFall.h"
#include "legacy/targets/TargetGrow.h"
#include "legacy/targets/TargetHumanBody.h"
#include "legacy/targets/TargetHumanBodyTrack.h"
#include "legacy/targets/TargetHumanHead.h"
#include "legacy/targets/TargetHumanHeadTrack.h"
#include "legacy/targets/TargetHumanInputStrafeCircle.h"
#include "legacy/targets/TargetHumanStatic.h"
#include "legacy/targets/TargetHumanStrafe.h"
#include "legacy/targets/TargetHumanStrafeTrack.h"
#include "legacy/targets/TargetJump.h"
#include "legacy/targets/TargetJumpPlus.h"
#include "legacy/targets/TargetStatic.h"
#include "legacy/targets/TargetStrafe.h"
#include "legacy/targets/TargetStrafe360.h"
#include "legacy/targets/TargetTrackStrafe.h"
#include "legacy/targets/TargetWall.h"
#include "legacy/targets/TargetWallBounce.h"
#include "tests/legacy/LegacyTestScene.h"

using engine::Vector3;
using legacy_test::kFrame;

namespace {

// Spawns one legacy target kind at a time from a pool, sets up its public fields, then drives it
// with direct HitCheck calls or by stepping frames. Results are read from the shared score and hit
// counters, the target's own HP, its transform and whether its root object is still active.
// Expected values come from closed formulas, with 100 frames making one second. Where a target
// picks a start angle, direction or wait of its own, the test reads that value first and builds
// the expectation from it.
float SinDeg(float d) {
    return std::sin(d * 3.14159265358979f / 180.0f);
}
float CosDeg(float d) {
    return std::cos(d * 3.14159265358979f / 180.0f);
}

class LegacyTargets : public legacy_test::LegacyScene {
protected:
    // These counters run on across the spawns of one test, so later checks subtract a score read
    // just before.
    legacy_test::Counters scene;

    // A target of `kind` spawned at `at` (after `configure`), with the pool ready for it.
    template <class T, class F>
    T* Spawn(std::string_view kind, Vector3 at, F&& configure, Vector3 scale = {1, 1, 1}) {
        // A pool of its own: a shared one hands out whatever kind was returned first.
        scene.pool = engine::GameObject::Create("TargetPool")->AddComponent<TargetPool>();
        // From here on scene.pool is the pool of the latest target, and earlier targets of the
        // same test belong to pools it no longer points to.
        scene.pool->PrepareTarget(scenes::LegacyTargetTemplate(kind), 1);
        engine::GameObject* go = scene.pool->SpawnTarget<T>(at, scale, configure);
        return go ? go->GetComponentInChildren<T>() : nullptr;
    }
    template <class T>
    T* Spawn(std::string_view kind, Vector3 at) {
        return Spawn<T>(kind, at, [](T&) {});
    }
    // Being pooled shows on the topmost object, so the check climbs from the component to the
    // root. A child's own active flag would say nothing about the root being switched off.
    static bool Live(engine::Component* c) {
        engine::Transform* t = c->GetTransform();
        while (t->Parent()) t = t->Parent();
        return t->GetGameObject()->ActiveSelf();
    }
    void Frames(int n) { harness.StepFrames(n); }
};

}  // namespace

// The TargetStatic rows fit base 2000, k 250 and T 4: at 1.5 s the loss is 375, leaving 1625, and
// 6 s is cut to 4 s, leaving 1000. The larger timers in the table check that floor.
TEST_F(LegacyTargets, KillScoresFallWithTimeToTheirFloor) {
    struct Case {
        std::string_view kind;
        float timer;
        int score;
    };
    // base - trunc(clamp(timer, 0, T) x k)
    const Case cases[] = {
        {"TargetStatic", 1.5f, 1625}, {"TargetStatic", 6, 1000},  {"TargetStatic", 0, 2000},
        {"TargetFall", 1, 1500},      {"TargetFall", 3, 1000},    {"TargetGrow", 2, 1600},
        {"TargetGrow", 9, 1200},      {"TargetJump", 4.5f, 1550}, {"TargetJump", 30, 1000},
        {"TargetWall", 0.5f, 1750},   {"TargetWall", 2, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.timer));
        // The cases share one scene, so score and hits are measured as differences from here.
        int before = scene.gc->Score, hits = scene.gc->HitCount;
        scene.pool = engine::GameObject::Create("TargetPool")->AddComponent<TargetPool>();
        scene.pool->PrepareTarget(scenes::LegacyTargetTemplate(c.kind), 0);
        engine::GameObject* go = scene.pool->SpawnTarget({0, 8, 10});
        auto* t = go->GetComponent<Target>();
        if (auto* grow = dynamic_cast<TargetGrow*>(t)) grow->SetData(5, 1);
        // A wall target ignores hits while it waits, and its wait can be 1 s, so it is cleared to
        // let the hit below count.
        if (auto* wall = dynamic_cast<TargetWall*>(t)) wall->wait = 0;
        // No frame is stepped between this line and the hit, so the score is worked out from
        // exactly this time.
        t->scoreTimer = c.timer;
        t->HitCheck(0);
        EXPECT_EQ(scene.gc->Score - before, c.score);
        EXPECT_EQ(scene.gc->HitCount - hits, 1);
        EXPECT_FALSE(go->ActiveSelf()) << "shot down: back in the pool";
        // Read after the first return, so that the second hit is shown neither to score again nor
        // to queue the same object twice.
        size_t queued = scene.pool->QueuedCount();
        t->HitCheck(0);  // a second hit on a pooled target changes nothing
        EXPECT_EQ(scene.gc->Score - before, c.score);
        EXPECT_EQ(scene.pool->QueuedCount(), queued);
    }
}

// Tracking kinds pay on each hit instead of on the kill, and a hit takes 4 HP. No frames are
// stepped here, so the timers hold the values the test gives them.
TEST_F(LegacyTargets, TrackingScoresPerHit) {
    auto* track =
        Spawn<TargetTrackStrafe>("TargetTrackStrafe", {0, 3, 10}, [](auto& t) { t.hp = 100; });
    track->scoreTimer = 0.5f;
    track->HitCheck(0);
    EXPECT_EQ(scene.gc->Score, 196);  // 200 - 4 x trunc(1.5)
    EXPECT_EQ(track->hp, 96);
    // The loss is 4 x trunc(timer x 3): 5 s gives 15, so 60 points off 200 leaves 140. At 50 s the
    // hit still pays 140, which shows that the timer has stopped counting by then.
    track->scoreTimer = 5;
    track->HitCheck(0);
    EXPECT_EQ(scene.gc->Score, 196 + 140);
    track->scoreTimer = 50;
    track->HitCheck(0);
    EXPECT_EQ(scene.gc->Score, 196 + 140 + 140);
    EXPECT_EQ(scene.gc->HitCount, 3);

    // Invincible: the HP stay.
    auto* plus = Spawn<TargetTrackStrafe>("TargetTrackStrafe", {0, 3, 10}, [](auto& t) {
        t.hp = 4;
        t.invincible = true;
    });
    // A single counted hit would already bring 4 HP to 0, so five hits leave no doubt that HP is
    // untouched.
    for (int i = 0; i < 5; ++i) plus->HitCheck(0);
    EXPECT_EQ(plus->hp, 4);
    EXPECT_TRUE(Live(plus));
    // Not invincible: 4 HP a hit, the hit that reaches 0 kills.
    auto* weak =
        Spawn<TargetTrackStrafe>("TargetTrackStrafe", {0, 3, 10}, [](auto& t) { t.hp = 8; });
    // 8 HP falls to 4 here and to 0 on the next hit.
    weak->HitCheck(0);
    EXPECT_TRUE(Live(weak));
    weak->HitCheck(0);
    EXPECT_FALSE(Live(weak));

    int score = scene.gc->Score;
    auto* jump = Spawn<TargetJumpPlus>("TargetJumpPlus", {0, 2, 10});
    for (int i = 0; i < 30; ++i) jump->HitCheck(0);
    EXPECT_EQ(scene.gc->Score - score, 30 * 200);
    EXPECT_TRUE(Live(jump)) << "never destroyed";

    score = scene.gc->Score;
    // The same 4 HP steps apply: 8 to 4 with the target still up, then 0 and back to the pool.
    auto* s360 = Spawn<TargetStrafe360>("TargetStrafe360", {0, 3, 10}, [](auto& t) { t.hp = 8; });
    s360->HitCheck(0);
    EXPECT_EQ(scene.gc->Score - score, 200);
    EXPECT_EQ(s360->hp, 4);
    s360->HitCheck(0);
    EXPECT_FALSE(Live(s360));
}

// Hits take one HP here and the points come with the kill. The two kinds differ when they start
// with 0 HP: TargetCircle dies on its first hit, TargetStrafe is never killed.
TEST_F(LegacyTargets, HitPointKindsCircleAndStrafe) {
    auto* circle = Spawn<TargetCircle>("TargetCircle", {100, 3, 0}, [](auto& t) { t.hp = 2; });
    circle->scoreTimer = 2.5f;
    circle->HitCheck(0);
    EXPECT_TRUE(Live(circle));
    EXPECT_EQ(scene.gc->Score, 0);
    circle->HitCheck(0);
    EXPECT_FALSE(Live(circle));
    EXPECT_EQ(scene.gc->Score, 750);  // 1000 - trunc(2.5 x 100)

    auto* zero = Spawn<TargetCircle>("TargetCircle", {100, 3, 0}, [](auto& t) { t.hp = 0; });
    zero->HitCheck(0);
    EXPECT_FALSE(Live(zero)) << "no HP: dies on its first hit";

    int score = scene.gc->Score;
    auto* strafe = Spawn<TargetStrafe>("TargetStrafe", {0, 3, 10}, [](auto& t) { t.hp = 2; });
    strafe->HitCheck(0);
    EXPECT_TRUE(Live(strafe));
    strafe->scoreTimer = 0;
    strafe->HitCheck(0);
    EXPECT_FALSE(Live(strafe));
    // The difference spans both hits, so a total of 2000 also shows that the first, non-killing
    // hit paid nothing.
    EXPECT_EQ(scene.gc->Score - score, 2000);

    auto* immortal = Spawn<TargetStrafe>("TargetStrafe", {0, 3, 10}, [](auto& t) { t.hp = 0; });
    for (int i = 0; i < 5; ++i) immortal->HitCheck(0);
    EXPECT_TRUE(Live(immortal)) << "starting without HP, the 1-to-0 step never comes";
}

// With 8 HP the first hit takes 4 and pays 200, and the second pays the same 200 plus 1000 for the
// kill. A target that starts with 1 HP gets the 1000 alone.
TEST_F(LegacyTargets, WallBounceScoresOneThousandOnTheKillAndTwoHundredPerHitAboveOneHp) {
    auto* one = Spawn<TargetWallBounce>("TargetWallBounce", {0, 4, 10}, [](auto& t) { t.hp = 1; });
    EXPECT_FALSE(one->hpBar->IsEnabled()) << "no HP bar on a one-hit target";
    one->HitCheck(0);
    EXPECT_EQ(scene.gc->Score, 1000);
    EXPECT_FALSE(Live(one));

    auto* eight =
        Spawn<TargetWallBounce>("TargetWallBounce", {0, 4, 10}, [](auto& t) { t.hp = 8; });
    EXPECT_TRUE(eight->hpBar->IsEnabled());
    eight->HitCheck(0);
    EXPECT_EQ(scene.gc->Score, 1000 + 200);
    EXPECT_TRUE(Live(eight));
    eight->HitCheck(0);
    EXPECT_EQ(scene.gc->Score, 1000 + 200 + 1200);
    EXPECT_FALSE(Live(eight));
}

// Head and body are separate parts with their own timers, while HP and the headshot multiplier sit
// on the bot that owns them. A hit on a part therefore has to reach the bot's HP.
TEST_F(LegacyTargets, HumanTargetsScoreByPartAndReturnTheWholeBot) {
    auto* bot = Spawn<TargetHumanStrafeTrack>("TargetHumanStrafeTrack", {0, 1, 10}, [](auto& t) {
        t.hp = 100;
        t.headShotMultiplier = 3;
    });
    ASSERT_TRUE(bot->head && bot->body);
    bot->head->scoreTimer = 2;
    // With a multiplier of 3, the head hit takes 4 x 3 = 12 HP, 100 to 88. The 6 in the score is
    // the 2 s on the head's timer x 3.
    bot->head->HitCheck(0);
    EXPECT_EQ(scene.gc->Score, 576);  // 4 x (3 x 50 - 6)
    EXPECT_EQ(bot->hp, 88);
    bot->body->scoreTimer = 0;
    // A body hit leaves the multiplier out: 4 x 50 = 200 points with the timer at 0, and 4 HP, 88
    // to 84.
    bot->body->HitCheck(0);
    EXPECT_EQ(scene.gc->Score, 576 + 200);
    EXPECT_EQ(bot->hp, 84);
    EXPECT_EQ(scene.gc->HitCount, 2);
    // Leaves exactly one body hit's worth of HP, so the next one lands on 0.
    bot->hp = 4;
    bot->body->HitCheck(0);
    EXPECT_FALSE(bot->GetGameObject()->ActiveSelf()) << "the root goes back, parts with it";

    auto* input = Spawn<TargetHumanInputStrafe>("TargetHumanInputStrafe", {0, 1, 10}, [](auto& t) {
        t.hp = 4;
        t.headShotMultiplier = 3;
        t.invincible = true;
    });
    // Without invincibility this hit would cost 12 HP, three times what the bot has.
    input->head->HitCheck(0);
    EXPECT_EQ(input->hp, 4);
    EXPECT_TRUE(input->GetGameObject()->ActiveSelf());

    int score = scene.gc->Score;
    auto* still = Spawn<TargetHumanStatic>("TargetHumanStatic", {0, 1, 10});
    still->head->scoreTimer = 4;
    still->head->HitCheck(0);
    EXPECT_EQ(scene.gc->Score - score, 1800);  // 2000 - trunc(4 x 50)
    EXPECT_FALSE(still->GetGameObject()->ActiveSelf());
    score = scene.gc->Score;
    still = Spawn<TargetHumanStatic>("TargetHumanStatic", {0, 1, 10});
    EXPECT_FLOAT_EQ(still->head->scoreTimer, 0) << "Init reset the part timers";
    still->body->scoreTimer = 20;
    still->body->HitCheck(0);
    EXPECT_EQ(scene.gc->Score - score, 200);
}

TEST_F(LegacyTargets, FallGrowAndWallMoveAndExpireBackToThePool) {
    auto* fall = Spawn<TargetFall>("TargetFall", {0, 10, 10});
    int n = 50;
    Frames(n);
    // speed += g dt, then y -= speed dt: after n steps y0 - g dt^2 n (n + 1) / 2.
    float expected = 10 - 9.81f * kFrame * kFrame * float(n * (n + 1)) / 2;
    // After 50 steps the drop is about 1.251, so y is about 8.749. The smooth formula g t^2 / 2
    // gives 1.226, which is outside the tolerance, so adding to the speed before moving matters
    // here.
    EXPECT_NEAR(fall->GetTransform()->Position().y, expected, 1e-3f);
    // Falling 10 units takes about 1.43 s, so half a second plus these three is ample.
    harness.StepSeconds(3);
    EXPECT_FALSE(Live(fall)) << "expired near the floor";

    auto* grow = Spawn<TargetGrow>("TargetGrow", {0, 3, 10});
    // Two seconds up to a size of 1.5 and two seconds down again, so the scale is 0.75 both at 1 s
    // and at 3 s.
    grow->SetData(2, 1.5f);
    Frames(100);  // 1 s: half grown
    EXPECT_NEAR(grow->GetTransform()->LocalScale().x, 1.5f - 1.5f * 1.0f / 2, 1e-3f);
    Frames(200);  // 3 s: shrinking again
    EXPECT_NEAR(grow->GetTransform()->LocalScale().y, 1.5f - 1.5f * 1.0f / 2, 1e-3f);
    // Brings the total to 410 frames, just past the 4 s life.
    Frames(110);
    EXPECT_FALSE(Live(grow));

    // A wall target waits 0 or 1 s unshown and unhittable, then slides to the mirrored x.
    for (int trial = 0; trial < 4; ++trial) {
        auto* wall = Spawn<TargetWall>("TargetWall", {8, 3, 10}, [](auto& t) { t.speed = 4; });
        // The wait is picked by the target, so the test branches on what it got and holds for
        // either value.
        float wait = wall->wait;
        ASSERT_TRUE(wait == 0 || wait == 1) << wait;
        auto* collider = wall->GetGameObject()->GetComponent<engine::Collider>();
        auto* renderer = wall->GetGameObject()->GetComponent<engine::MeshRenderer>();
        if (wait > 0) {
            Frames(50);
            EXPECT_FALSE(collider->IsEnabled());
            EXPECT_FALSE(renderer->IsEnabled());
            int score = scene.gc->Score;
            wall->HitCheck(0);
            EXPECT_EQ(scene.gc->Score, score) << "unhittable while waiting";
            EXPECT_FLOAT_EQ(wall->GetTransform()->Position().x, 8);
            // Together with the 50 frames above this is 1.01 s, just enough to end a wait of 1 s.
            Frames(51);
        }
        Frames(100);  // about one second of sliding
        EXPECT_TRUE(collider->IsEnabled());
        EXPECT_TRUE(renderer->IsEnabled());
        // One frame moves the target 4 x 0.01 = 0.04, so the tolerance of 0.1 absorbs a frame or
        // two lost or gained around the wait.
        EXPECT_NEAR(wall->GetTransform()->Position().x, 8 - 4 * 1.0f, 0.1f);
        Frames(290);  // x = -3.6: still on its way
        EXPECT_TRUE(Live(wall));
        // From 8 to -8 is 16 units, or 400 frames at 0.04. About 390 have passed, so these 200
        // carry it well over the end.
        Frames(200);  // past x = -8
        EXPECT_FALSE(Live(wall));
    }
}

TEST_F(LegacyTargets, CircleJumpAndStrafe360FollowTheirPaths) {
    auto* circle = Spawn<TargetCircle>("TargetCircle", {100, 3, 0}, [](auto& t) {
        t.turnRange = {100, 100};  // no reversal in this run
    });
    // 90 degrees a second at radius 10 around the origin. The radius set here replaces the spawn
    // distance of 100, and only the spawn height of 3 carries over.
    circle->SetMovement(90, 10);
    bool cw = circle->clockwise;
    for (int s = 1; s <= 3; ++s) {
        Frames(100);
        // The angle is measured from the +z axis and runs negative when clockwise: after one
        // second x is -10 clockwise or 10 otherwise, with z near 0.
        float a = (cw ? -90.0f : 90.0f) * float(s);
        Vector3 p = circle->GetTransform()->Position();
        EXPECT_NEAR(p.x, 10 * SinDeg(a), 0.05f);
        EXPECT_NEAR(p.z, 10 * CosDeg(a), 0.05f);
        EXPECT_FLOAT_EQ(p.y, 3);
    }

    auto* jump = Spawn<TargetJump>("TargetJump", {0, 2, 10}, [](auto& t) {
        t.SetRange(-20, 20);
        t.jumpHeight = 2;
        t.speed = 3;
    });
    // Start angle and direction are read before the first step, since the expected path is built
    // from them.
    float angle0 = jump->angle;
    int dir = jump->direction;
    Frames(100);
    Vector3 p = jump->GetTransform()->Position();
    EXPECT_NEAR(p.x, float(dir) * 3 * 1.0f, 0.01f);
    // The angle advances 250 degrees in this second, and the absolute value turns each half turn
    // into one hop. From a start angle of 0, |sin 250| is 0.94 and y is about 3.88.
    EXPECT_NEAR(p.y, 2 + 2 * std::fabs(SinDeg(angle0 + 1.0f * 2000 / 8)), 0.01f);
    harness.StepSeconds(20);
    // In 21 s at speed 3 the target covers 63 units, so it must have turned at the range limits.
    // It may overshoot a limit by one frame's move, 0.03.
    EXPECT_LE(std::fabs(jump->GetTransform()->Position().x), 20 + 3 * kFrame);

    auto* s360 = Spawn<TargetStrafe360>("TargetStrafe360", {0, 3, 12}, [](auto& t) {
        t.heightRange = {2, 4};
    });
    for (int i = 0; i < 10; ++i) {
        Frames(37);
        Vector3 q = s360->GetTransform()->Position();
        // The path is a circle around the vertical axis whose radius is the spawn distance, 12.
        // Height is checked apart from it, against heightRange.
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.z * q.z), 12, 1e-3f);
        EXPECT_GE(q.y, 2);
        EXPECT_LE(q.y, 4);
    }
}

// For the strafing kinds moveRange is the full lane width, so 6 means 3 to either side. The lane
// is centred on x = 0 and not on the spawn point, as the target spawned at x = 1 shows. One frame
// of overshoot is allowed at the edges.
TEST_F(LegacyTargets, StrafingKindsStayInsideTheirLanes) {
    auto* strafe = Spawn<TargetStrafe>("TargetStrafe", {0, 3, 10}, [](auto& t) {
        t.moveRange = 6;
        t.speed = 5;
    });
    auto* track = Spawn<TargetTrackStrafe>("TargetTrackStrafe", {1, 3, 10}, [](auto& t) {
        t.moveRange = 6;
        t.speed = 5;
    });
    auto* bot = Spawn<TargetHumanStrafeTrack>("TargetHumanStrafeTrack", {0, 1, 10}, [](auto& t) {
        t.moveRange = 8;
        t.speed = 4;
    });
    auto* bounce = Spawn<TargetWallBounce>("TargetWallBounce", {0, 4, 10}, [](auto& t) {
        t.moveRange = 6;
        t.heightRange = {2, 6};
        t.speed = 5;
    });
    auto* sway = Spawn<TargetHumanStrafe>("TargetHumanStrafe", {2, 1, 10}, [](auto& t) {
        t.speed = 45;
        t.moveRange = 3;
    });
    // TargetHumanStrafe swings around its own start x, with moveRange as the amplitude and speed
    // in degrees a second. In 6 s it turns 270 degrees: from angle 0 it would end at 2 - 3 = -1.
    float swayAngle = sway->angle;
    bool sawLeft = false, sawRight = false;
    for (int i = 0; i < 600; ++i) {
        harness.Step();
        float sx = strafe->GetTransform()->Position().x;
        EXPECT_LE(std::fabs(sx), 3 + 5 * kFrame);
        EXPECT_LE(std::fabs(track->GetTransform()->Position().x), 3 + 5 * kFrame);
        EXPECT_LE(std::fabs(bot->GetTransform()->Position().x), 4 + 4 * kFrame);
        Vector3 b = bounce->GetTransform()->Position();
        EXPECT_LE(std::fabs(b.x), 3 + 5 * kFrame);
        EXPECT_GE(b.y, 2 - 5 * kFrame);
        EXPECT_LE(b.y, 6 + 5 * kFrame);
        // A target that never moved would pass the limits above, so the test also asks for both
        // sides to be reached.
        sawLeft |= sx < -2;
        sawRight |= sx > 2;
    }
    EXPECT_TRUE(sawLeft && sawRight) << "it strafes across the lane";
    // Six seconds of sway: x = start x + moveRange sin(angle0 + speed t).
    EXPECT_NEAR(sway->GetTransform()->Position().x, 2 + 3 * SinDeg(swayAngle + 45 * 6), 0.01f);
}

// Here moveRange is the distance to either side, unlike the lane width of TargetStrafe, and x gets
// no overshoot allowance. The 2000 frames are 20 s, which gives the random jumps and crouches time
// to occur.
TEST_F(LegacyTargets, SimulatedPlayersJumpCrouchAndKeepTheirBounds) {
    auto* input = Spawn<TargetHumanInputStrafe>("TargetHumanInputStrafe", {0, 1, 10}, [](auto& t) {
        t.moveRange = 3;
        t.jumpChance = 0.5f;
        t.crouchChance = 0.5f;
        t.crouchTimeRange = {0.4f, 0.6f};
    });
    auto* circle = Spawn<TargetHumanInputStrafeCircle>("TargetHumanInputStrafeCircle", {0, 1, 9},
                                                       [](auto& t) { t.speed = 4; });
    // The standing head height, taken before any step, is the reference for the crouch check.
    float headY = input->head->GetTransform()->LocalPosition().y;
    bool jumped = false, crouched = false;
    for (int i = 0; i < 2000; ++i) {
        harness.Step();
        Vector3 p = input->GetTransform()->Position();
        EXPECT_LE(std::fabs(p.x), 3.0f);
        EXPECT_FLOAT_EQ(p.z, 10);
        EXPECT_GE(p.y, 1.0f);
        jumped |= p.y > 1.2f;
        // Crouch depth is the current state times the share of height lost when fully down. With
        // crouchSize 0.5 and state 1 it is 0.5, and the head sits 1 unit lower.
        float c = input->crouchState * (1 - input->crouchSize);
        EXPECT_NEAR(input->head->GetTransform()->LocalPosition().y, headY - 2 * c, 1e-4f);
        crouched |= c > 0.2f;
        Vector3 q = circle->GetTransform()->Position();
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.z * q.z), 9, 1e-3f);
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(crouched);
}
