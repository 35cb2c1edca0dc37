// Animator: a state moves the object along its keys and brings it back to rest at its end.
#include "engine/core/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

TEST(AnimatorTest, PlaysAStateFromItsStartAndReturnsToRest) {
    Harness harness;
    GameObject* go = GameObject::Create("Gun");
    go->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* animator = go->AddComponent<Animator>();
    animator->AddState("Fire", {{0.0f, {0, 0, -1}, {}}, {0.5f, {0, 0, 0}, {}}});
    animator->Play("Missing");
    EXPECT_FALSE(animator->IsPlaying());
    animator->Play("Fire");
    EXPECT_EQ(animator->CurrentState(), "Fire");
    EXPECT_NEAR(go->GetTransform()->LocalPosition().z, 2.0f, 1e-5f) << "first key at once";
    harness.Step(0.25f);
    EXPECT_NEAR(go->GetTransform()->LocalPosition().z, 2.5f, 0.05f) << "half way back";
    animator->Play("Fire");  // restarts
    EXPECT_NEAR(go->GetTransform()->LocalPosition().z, 2.0f, 1e-5f);
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(go->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace engine
