// A save record whose skin fields name nothing or hold impossible values loads with sound ones,
// and is saved back keeping every field it understood.
#include "menus/skins/SkinRecordRepair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/testing/Harness.h"
#include "game/play/Materials.h"
#include "game/play/WeaponProfileData.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "menus/skins/StoreCoinProduct.h"
#include "scenes/skins/CoinCatalogue.h"
#include "scenes/weapons/WeaponModels.h"

namespace {

// Feeds damaged skin fields to the repair, first straight on a record in memory and then through a
// save file. Ownership and item names are judged against the coin catalogue and the materials that
// SetUp puts in static storage, so these must be loaded before a record is repaired. The default
// record supplies both the fallback values and the expected results.
class SkinRecordRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        Materials::SetStatic(Materials::LoadFromAssets());
        StoreCoinProduct::products = scenes::LoadCoinCatalogue();
        StoreCoinProduct::InstallHooks();
    }
    void TearDown() override {
        StoreCoinProduct::products.clear();
        GameHooks::ResetForTests();
    }
    engine::Harness harness;
    // Members are built in the order they are declared, so the harness already stands when the
    // defaults are loaded.
    const Properties defaults = PropertiesFile::LoadDefaults();
};

TEST_F(SkinRecordRepairTest, FieldsNamingNothingOrOutOfRangeTakeSoundValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Properties r = defaults;
    // The third id is in no catalogue, yet it must survive the repair.
    r.purchasedCoinProduct = {"carbine", "stage_brick", "no_such_item"};
    r.selectedWeapon = "laser_cannon";   // no such weapon
    r.selectedFullAutoWeapon = "carbine";  // owned: kept
    // A number no enumerator has; it falls back to the grey tile.
    r.stageTexture = StageTexture(42);
    r.stageFloorTexture = StageTexture::Brick;  // owned: kept
    r.targetTexture = TargetTexture::Plasma;   // not owned
    // Each channel is repaired by itself: 1.7 becomes 1, -0.2 becomes 0, and the NaN, which cannot
    // be clamped, takes the default blue.
    r.stageColor = engine::Color(1.7f, -0.2f, nan, 1);
    // Infinity counts as not a value and takes the default red; it is not clamped to 1.
    r.targetColor = engine::Color(inf, 0.5f, 0.25f, 1);
    // Zero tiling, NaN tiling and a negative intensity take the defaults and are not moved to the
    // nearest limit.
    r.stageTiling = 0;
    r.stageFloorTiling = nan;
    r.targetIntensity = -3;
    // Missing from the list of sound names given to Repair() below.
    r.hitSound = "Gong";
    r.crosshairColor = {nan, 2, 0.5f};
    r.coinCount = 77;
    // The result tells whether anything was changed. The second call at the end returns false, so
    // a repaired record is left alone from then on.
    EXPECT_TRUE(SkinRecordRepair::Repair(r, defaults, {"Ding", "Ground 1"}));
    EXPECT_EQ(r.selectedWeapon, "");
    EXPECT_EQ(r.selectedFullAutoWeapon, "carbine");
    EXPECT_EQ(r.stageTexture, StageTexture::GrayTile);
    EXPECT_EQ(r.stageFloorTexture, StageTexture::Brick);
    EXPECT_EQ(r.targetTexture, TargetTexture::SolidColor);
    EXPECT_EQ(r.stageColor, engine::Color(1, 0, defaults.stageColor.b, 1));
    EXPECT_EQ(r.targetColor, engine::Color(defaults.targetColor.r, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(r.stageTiling, defaults.stageTiling);
    EXPECT_FLOAT_EQ(r.stageFloorTiling, defaults.stageFloorTiling);
    EXPECT_FLOAT_EQ(r.targetIntensity, defaults.targetIntensity);
    EXPECT_EQ(r.hitSound, defaults.hitSound);
    EXPECT_FLOAT_EQ(r.crosshairColor.x, defaults.crosshairColor.x);
    EXPECT_FLOAT_EQ(r.crosshairColor.y, 1);
    EXPECT_EQ(r.coinCount, 77);
    EXPECT_EQ(r.purchasedCoinProduct.size(), 3u) << "purchases are never dropped";
    EXPECT_FALSE(SkinRecordRepair::Repair(r, defaults, {"Ding", "Ground 1"})) << "sound now";
}

TEST_F(SkinRecordRepairTest, ADamagedSkinRecordLoadsPlaysAndSavesBackWhatItUnderstood) {
    // Starts from a complete valid record, so the fields overwritten below are the damaged ones.
    nlohmann::json record = nlohmann::json::parse(engine::ToJson(defaults));
    record["selectedWeapon"] = "ghost";
    record["selectedFullAutoWeapon"] = 12;  // wrong type: keeps the default
    record["stageTexture"] = 99;
    record["stageColor"] = {{"r", 5.0}, {"g", "red"}, {"b", -1.0}, {"a", 1.0}};
    record["stageTiling"] = 0.0;
    // The largest float is about 3.4e38.
    record["targetIntensity"] = 1e300;  // beyond a float
    record["coinCount"] = 4321;
    record["sensitivity"] = 42.5;
    record["aFieldOfALaterVersion"] = true;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadData() reads it.
    std::ofstream(PropertiesFile::FilePath()) << record.dump();

    PropertiesFile::LoadData(defaults);
    ASSERT_TRUE(Properties::instance);
    // Comes after loading, as there must be a record by then; the checks below describe the state
    // once both steps have run.
    scenes::HandOverCoinProducts();
    Properties& r = *Properties::instance;
    EXPECT_EQ(r.selectedWeapon, "");
    EXPECT_EQ(r.stageTexture, StageTexture::GrayTile);
    // Leaves open which sound value is chosen: it has to be finite and above zero.
    EXPECT_TRUE(std::isfinite(r.targetIntensity) && r.targetIntensity > 0);
    EXPECT_FLOAT_EQ(r.stageTiling, defaults.stageTiling);
    EXPECT_GE(r.stageColor.r, 0.0f);
    EXPECT_LE(r.stageColor.r, 1.0f);
    EXPECT_GE(r.stageColor.b, 0.0f);

    // It plays: the weapon of the repaired record is found.
    WeaponProfileData::weapons = scenes::SingleFireWeaponProfiles();
    // The empty id must lead to a real profile with a template, since that is what a repaired
    // selection holds.
    const WeaponProfileData* weapon = WeaponProfileData::GetWeapon(r.selectedWeapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(bool(weapon->weaponTemplate));
    // The weapon list is static and TearDown does not empty it.
    WeaponProfileData::weapons.clear();

    // Saved back (the repair saves): what it understood is there.
    auto saved = nlohmann::json::parse(engine::Files::ReadAllText(PropertiesFile::FilePath()));
    EXPECT_EQ(saved["coinCount"], 4321);
    EXPECT_FLOAT_EQ(saved["sensitivity"].get<float>(), 42.5f);
    // The 99 was replaced by the grey tile, which is stored as 0.
    EXPECT_EQ(saved["stageTexture"], 0);
    EXPECT_EQ(saved["selectedWeapon"], "");
}

}  // namespace
