// ParticleSystem: bursts, lifetimes and playing state.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Drives one emitter through simulated frames and checks its burst, ageing, restart and stop.
// SetUp chooses a lifetime of 0.5 s that outlasts the 0.2 s duration, so particles of an earlier
// burst are still alive when a loop emits again. The tests call Play first and then step the
// harness, because ageing happens in frames.
class ParticleSystemTest : public testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Hit");
        go->GetTransform()->SetPosition({1, 2, 3});
        ps = go->AddComponent<ParticleSystem>();
        ps->burstCount = 12;
        ps->startLifetime = 0.5f;
        ps->duration = 0.2f;
        ps->startSpeed = 4;
    }
    Harness harness;  // 60 frames per second
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstFliesOutAndDiesAfterItsLifetime) {
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    ASSERT_EQ(ps->Particles().size(), 12u);
    harness.Step();
    for (const auto& p : ps->Particles()) {
        EXPECT_NEAR(Vector3::Distance(p.position, {1, 2, 3}), 4.0f / 60.0f, 1e-4f);
        EXPECT_LT(p.color.a, 1.0f) << "particles fade out";
    }
    // With the first step this makes about 0.467 s, just under the 0.5 s lifetime; the next 0.1 s
    // passes it.
    harness.StepSeconds(0.45f);
    EXPECT_EQ(ps->Particles().size(), 12u);
    harness.StepSeconds(0.1f);
    EXPECT_TRUE(ps->Particles().empty());
    harness.Step();
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayRestartsFromZero) {
    ps->Play();
    harness.StepSeconds(0.25f);
    // The old burst is 0.25 s old and still alive, so a count of 12 instead of 24 shows that Play
    // discards it.
    ps->Play();
    EXPECT_EQ(ps->PlayTime(), 0.0f);
    EXPECT_EQ(ps->Particles().size(), 12u);
    for (const auto& p : ps->Particles()) EXPECT_EQ(p.age, 0.0f);
}

TEST_F(ParticleSystemTest, StopWithClearRemovesParticlesAndLoopingEmitsAgain) {
    ps->loop = true;
    ps->Play();
    // 0.21 s passes the 0.2 s duration once, so a second burst of 12 joins the first.
    harness.StepSeconds(0.21f);
    EXPECT_EQ(ps->Particles().size(), 24u);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->Particles().size(), 24u);
    ps->Stop(true);
    EXPECT_TRUE(ps->Particles().empty());
}

TEST_F(ParticleSystemTest, DoesNotUseTheSharedRandomSequence) {
    Random::InitState(7);
    float expected = Random::Value();
    Random::InitState(7);
    ps->Play();
    EXPECT_EQ(Random::Value(), expected);
}

}  // namespace
}  // namespace engine
