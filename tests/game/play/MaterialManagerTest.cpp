// Materials and MaterialManager: the shipped tables, the player's skin settings on the five
// shared materials, HDR intensity, defaults after a scene unloads, and target renderers.
#include "game/play/MaterialManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "game/play/Materials.h"
#include "game/play/StageRenderer.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetRenderer.h"

namespace {

// AIM_SOURCE_DIR has to be defined by the build as a string literal. It makes the path independent
// of the directory the tests are started from.
const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";

// Compares all four channels, alpha included, because a glowing material has its alpha scaled
// along with red, green and blue. The tolerance absorbs float rounding in those products. A
// failure is reported at the lines in here, so look at the values to tell which call it came from.
void ExpectColor(engine::Color c, engine::Color want) {
    EXPECT_NEAR(c.r, want.r, 1e-5f);
    EXPECT_NEAR(c.g, want.g, 1e-5f);
    EXPECT_NEAR(c.b, want.b, 1e-5f);
    EXPECT_NEAR(c.a, want.a, 1e-5f);
}

// Each test starts from known player settings, the material tables loaded from the assets, and
// shared materials built from both. Tests then change Properties or the tables, call an update on
// MaterialManager, and read the shared materials back. Those materials and tables are static and
// outlive a test. There is no TearDown, so SetUp must overwrite whatever an earlier test left,
// such as the empty tables.
class MaterialManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Properties& p = Properties::ResetForTests();
        // The colours differ between wall, floor and the three target roles, so a setting that
        // reaches the wrong material fails a colour check.
        p.stageColor = {0.5f, 0.6f, 0.7f, 1};
        p.stageFloorColor = {0.2f, 0.2f, 0.2f, 1};
        p.stageTiling = 2;
        p.stageFloorTiling = 4;
        p.targetColor = {0.5f, 0.1f, 0.1f, 1};
        p.targetTrackColor = {0.1f, 0.5f, 0.1f, 1};
        p.targetBodyColor = {0.1f, 0.1f, 0.5f, 1};
        // Deliberately not 1: with an intensity of 1, a solid colour that was wrongly scaled would
        // look the same as one left alone.
        p.targetIntensity = p.targetTrackIntensity = p.targetBodyIntensity = 5;
        // The tables go in before Initialize, and the settings above before both, since the tests
        // expect the shared materials to show them without a further update call.
        Materials::SetStatic(Materials::LoadFromAssets(kAssets));
        MaterialManager::Initialize();
    }
    engine::Harness harness;
};

TEST_F(MaterialManagerTest, ShippedTablesHoldEveryTextureValue) {
    // The loop relies on the enum values running from 0 without gaps and on BlackMarble being the
    // last. A texture added after it is not covered until the bound is moved; the same goes for
    // Plasma below.
    for (int t = 0; t <= int(StageTexture::BlackMarble); ++t)
        EXPECT_TRUE(Materials::GetStageMaterial(StageTexture(t))) << "stage " << t;
    for (int t = 0; t <= int(TargetTexture::Plasma); ++t)
        EXPECT_TRUE(Materials::GetTargetMaterial(TargetTexture(t))) << "target " << t;
    EXPECT_FALSE(Materials::TargetHDR(TargetTexture::SolidColor));
    EXPECT_TRUE(Materials::TargetHDR(TargetTexture::Plasma));
    // 42 lies outside the enum's listed values. An unknown texture must give false or an empty
    // pointer, not an exception or another texture's entry.
    EXPECT_FALSE(Materials::TargetHDR(TargetTexture(42)));
    EXPECT_FALSE(Materials::GetStageMaterial(StageTexture(42)));
}

TEST_F(MaterialManagerTest, PlayerSettingsReachTheSharedMaterials) {
    ExpectColor(MaterialManager::WallMaterial->color, {0.5f, 0.6f, 0.7f, 1});
    // The texture scale is half the tiling setting: a wall tiling of 2 gives 1, a floor tiling of
    // 4 gives 2.
    EXPECT_EQ(MaterialManager::WallMaterial->mainTextureScale, engine::Vector2(1, 1));
    EXPECT_EQ(MaterialManager::FloorMaterial->mainTextureScale, engine::Vector2(2, 2));
    ExpectColor(MaterialManager::FloorMaterial->color, {0.2f, 0.2f, 0.2f, 1});
    // Solid colour does not glow: an intensity of 5 leaves the colour as chosen.
    ExpectColor(MaterialManager::TargetMaterial->color, {0.5f, 0.1f, 0.1f, 1});
    ExpectColor(MaterialManager::TrackingMaterial->color, {0.1f, 0.5f, 0.1f, 1});
    ExpectColor(MaterialManager::BodyMaterial->color, {0.1f, 0.1f, 0.5f, 1});
}

TEST_F(MaterialManagerTest, GlowingTextureTakesTheIntensityAndSharedMaterialKeepsItsIdentity) {
    // Holds the pointer, not a copy of the material, so the comparison further down is about
    // identity. Renderers share this object, and replacing it would leave them drawing the old
    // one.
    auto before = MaterialManager::TargetMaterial;
    Properties::instance->targetTexture = TargetTexture::Plasma;
    Properties::instance->stageTexture = StageTexture::Brick;
    MaterialManager::UpdateCurrentMaterials(true, true);
    EXPECT_EQ(MaterialManager::TargetMaterial, before);  // changed in place
    EXPECT_EQ(MaterialManager::targetTexture, TargetTexture::Plasma);
    // Plasma is an HDR texture, so the intensity of 5 multiplies every channel: 0.5 becomes 2.5,
    // 0.1 becomes 0.5, and the alpha of 1 becomes 5.
    ExpectColor(MaterialManager::TargetMaterial->color, {2.5f, 0.5f, 0.5f, 5});
    EXPECT_TRUE(MaterialManager::TargetMaterial->enableEmission);  // the plasma material's look
    EXPECT_EQ(MaterialManager::wallTexture, StageTexture::Brick);
    // The lookup with at() throws when Brick is absent, so this also proves that the update put
    // the chosen texture in the cache.
    EXPECT_EQ(MaterialManager::WallMaterial->mainTexture,
              MaterialManager::CachedStageMaterials.at(StageTexture::Brick)->mainTexture);
    // The table material itself is never changed.
    ExpectColor(Materials::GetTargetMaterial(TargetTexture::Plasma)->color, {1, 1, 1, 1});
}

TEST_F(MaterialManagerTest, StaticMaterialsAreTheDefaultLooks) {
    // Moves the shared materials away from the defaults first. Properties still asks for Plasma
    // and the custom colours afterwards, so the checks show that UpdateStaticMaterials ignores the
    // player's settings.
    Properties::instance->targetTexture = TargetTexture::Plasma;
    MaterialManager::UpdateCurrentMaterials(true, true);
    MaterialManager::UpdateStaticMaterials();
    EXPECT_EQ(MaterialManager::targetTexture, TargetTexture::SolidColor);
    ExpectColor(MaterialManager::WallMaterial->color, MaterialManager::DefaultStageColor);
    EXPECT_EQ(MaterialManager::WallMaterial->mainTextureScale, MaterialManager::DefaultStageScale);
    ExpectColor(MaterialManager::TargetMaterial->color, MaterialManager::DefaultTargetColor);
    ExpectColor(MaterialManager::TrackingMaterial->color, MaterialManager::DefaultTrackingColor);
    ExpectColor(MaterialManager::BodyMaterial->color, MaterialManager::DefaultBodyColor);
}

TEST_F(MaterialManagerTest, EmptyTablesStillGiveMaterials) {
    // Initialize runs a second time here, now with nothing to look up, and must still create the
    // material objects.
    Materials::SetStatic({});
    MaterialManager::Initialize();
    ASSERT_TRUE(MaterialManager::WallMaterial);
    Properties::instance->stageTexture = StageTexture::Brick;  // no table entry: look kept
    MaterialManager::UpdateCurrentMaterials(true, true);
    // A missing table entry only affects the look taken from the table; the player's stage colour
    // is applied regardless.
    ExpectColor(MaterialManager::WallMaterial->color, {0.5f, 0.6f, 0.7f, 1});
}

TEST_F(MaterialManagerTest, RenderersTakeTheSharedMaterialsOnStart) {
    // All three objects begin with this unrelated material, so a match below can only come from
    // the components swapping it.
    auto plain = std::make_shared<engine::Material>("plain");
    engine::GameObject* wall = engine::CreateMeshObject("Wall", engine::Mesh::Cube(), plain);
    wall->AddComponent<StageRenderer>()->renderer = wall->GetComponent<engine::MeshRenderer>();
    engine::GameObject* floor = engine::CreateMeshObject("Floor", engine::Mesh::Plane(), plain);
    auto* sr = floor->AddComponent<StageRenderer>();
    sr->renderer = floor->GetComponent<engine::MeshRenderer>();
    // The flag is what selects FloorMaterial over WallMaterial, and it is set before the first
    // step, because the component reads it on start.
    sr->floor = true;
    engine::GameObject* target = engine::CreateMeshObject("T", engine::Mesh::Sphere(), plain);
    target->AddComponent<TargetRenderer>()->initialTargetType = TargetRenderer::TargetType::Track;
    // The first step runs Start on the new components, so everything they need must be assigned
    // above this line.
    harness.Step();
    EXPECT_EQ(wall->GetComponent<engine::MeshRenderer>()->SharedMaterial(),
              MaterialManager::WallMaterial);
    EXPECT_EQ(floor->GetComponent<engine::MeshRenderer>()->SharedMaterial(),
              MaterialManager::FloorMaterial);
    EXPECT_EQ(target->GetComponent<engine::MeshRenderer>()->SharedMaterial(),
              MaterialManager::TrackingMaterial);
}

}  // namespace
