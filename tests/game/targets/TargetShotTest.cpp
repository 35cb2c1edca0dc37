// The sphere target template as a shot meets it: ray on the shootable layer, tag, hitbox.
#include <gtest/gtest.h>

#include "../tasks/TaskTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/tasks/controllers/TaskReflex.h"

namespace {

class TargetShotTest : public TaskFixture {};

// What the play session's shot does: first hit on layer mask 64 within 1000 m, tagged "Target",
// carrying a hitbox.
bool ShootAt(engine::Vector3 eye, engine::Vector3 point) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, point - eye, hit, 1000.0f, 1 << 6)) return false;
    engine::GameObject* go = hit.collider->GetGameObject();
    auto* hitbox = go->GetComponent<TargetHitbox>();
    if (!go->ActiveInHierarchy() || !go->CompareTag("Target") || !hitbox) return false;
    hitbox->OnHit();
    return true;
}

TEST_F(TargetShotTest, AnAimerThatShootsAtTargetPositionsKillsEveryOne) {
    TaskReflex task;
    Start(task);
    const engine::Vector3 eye{0, 3, 0};
    for (int frame = 0; frame < 600; ++frame) {
        task.OnWeaponFired();
        auto live = Targets();
        ASSERT_EQ(live.size(), 1u);
        ASSERT_TRUE(ShootAt(eye, PositionOf(live[0]))) << "frame " << frame;
        harness.Step();
    }
    EXPECT_EQ(score.KillCount(), 600);
    EXPECT_EQ(score.WeaponFireCount(), 600);
    EXPECT_GT(score.Score(), 600 * 1900);
}

TEST_F(TargetShotTest, AShotPastTheTargetMeetsNothing) {
    TaskReflex task;
    task.sizeRange = {0.5f, 0.5f};
    Start(task);
    harness.Step();
    engine::Vector3 p = PositionOf(Targets()[0]);
    EXPECT_FALSE(ShootAt({0, 3, 0}, p + engine::Vector3{0.4f, 0, 0}))
        << "a 0.5 target has radius 0.25";
    EXPECT_TRUE(ShootAt({0, 3, 0}, p + engine::Vector3{0.2f, 0, 0}));
}

}  // namespace
