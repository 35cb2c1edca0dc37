// The run's weapon: the chosen model is made, a shot plays its muzzle burst and "Fire"
// animation (also without a shot, for replays), the model follows showWeapon, and the player's
// body shows in third person with the chosen transparency.
#include "game/play/Weapon.h"

#include <gtest/gtest.h>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "game/play/Player.h"
#include "game/play/WeaponProfileData.h"
#include "game/startup/Properties.h"
#include "scenes/weapons/WeaponModels.h"

namespace {

using engine::GameObject;

// Drives a Player built by the scene code through the harness and reads the outcome from its
// Weapon and its body renderers. SetUp resets Properties, fills the static weapon lists and builds
// the player. A test then changes Properties, calls InitWeapon if it needs a weapon, and steps
// frames before looking, because settings take effect while frames run. The lists are static and
// outlive a test, so TearDown empties them.
class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        Properties::ResetForTests();
        Properties::instance->showWeapon = true;
        WeaponProfileData::weapons = scenes::SingleFireWeaponProfiles();
        WeaponProfileData::fullAutoWeapons = scenes::FullAutoWeaponProfiles();
        GameObject* go = GameObject::Create("Player");
        player = go->AddComponent<Player>();
        scenes::BuildPlayerModel(player);
    }
    void TearDown() override {
        WeaponProfileData::weapons.clear();
        WeaponProfileData::fullAutoWeapons.clear();
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it exists
    // whenever the fixture creates objects.
    engine::Harness harness;
    Player* player = nullptr;
};

TEST_F(WeaponTest, TheChosenModelIsMadeAndAShotPlaysItsEffects) {
    // InitWeapon(true) goes with this setting, as InitWeapon(false) goes with selectedWeapon in
    // the next test.
    Properties::instance->selectedFullAutoWeapon = "smg";
    player->InitWeapon(true);
    harness.Step();
    Weapon* weapon = player->GetWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->GetTransform()->Parent()->GetGameObject()->Name(), "WeaponRoot");
    auto* burst = weapon->particle->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->IsPlaying());
    player->AnimateWeaponShoot();  // replay playback: effects without a shot
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_GT(burst->Particles().size(), 0u);
    EXPECT_EQ(weapon->animator->CurrentState(), "Fire");
    const engine::Vector3 rest{0.2f, -0.2f, 0.55f};
    // No frame runs between AnimateWeaponShoot and this check, so the kick must move the model
    // within the call itself.
    EXPECT_LT(weapon->GetTransform()->LocalPosition().z, rest.z) << "kicked back";
    // Half a second has to cover both the end of the "Fire" animation and the model's return to
    // rest.
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(weapon->animator->IsPlaying());
    EXPECT_NEAR(weapon->GetTransform()->LocalPosition().z, rest.z, 1e-4f);
}

TEST_F(WeaponTest, AnUnknownWeaponGivesTheFreeOneAndShowWeaponHidesTheModel) {
    Properties::instance->selectedWeapon = "nothing";
    player->InitWeapon(false);
    harness.Step();
    Weapon* weapon = player->GetWeapon();
    ASSERT_NE(weapon, nullptr);
    auto* body = weapon->GetTransform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->GetGameObject()->ActiveInHierarchy());
    // The weapon already exists here, so the setting must be followed frame by frame and not just
    // read in InitWeapon.
    Properties::instance->showWeapon = false;
    harness.Step();
    EXPECT_FALSE(body->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(weapon->particle->ActiveInHierarchy());
}

TEST_F(WeaponTest, TheBodyShowsInThirdPersonWithThePlayerTransparency) {
    // The loops below would pass without checking anything if the list were empty.
    ASSERT_EQ(player->playerModels.size(), 2u);
    harness.StepSeconds(0.1f);
    for (auto& r : player->playerModels) EXPECT_FALSE(r->IsEnabled());
    Properties::instance->tps = true;
    // The setting is a percentage that becomes the material's alpha: 30 gives 0.3.
    Properties::instance->playerTransparency = 30;
    harness.StepSeconds(0.1f);
    for (auto& r : player->playerModels) {
        EXPECT_TRUE(r->IsEnabled());
        EXPECT_FLOAT_EQ(r->GetMaterial()->color.a, 0.3f);
    }
    Properties::instance->tps = false;
    harness.StepSeconds(0.1f);
    for (auto& r : player->playerModels) EXPECT_FALSE(r->IsEnabled());
}

}  // namespace
