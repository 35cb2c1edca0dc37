// Tests of the sensitivity profiles: the shipped table, lookup, the CoD density curve and its
// cache, and conversions between games that match their published formulas.
#include "game/play/GameProfileData.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "game/startup/Properties.h"

namespace {

class GameProfileDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Properties::ResetForTests();
        GameProfileData::Data = GameProfileData::LoadFromAssets(AIM_SOURCE_DIR "/assets");
        GameProfileData::ResetCacheForTests();
        // The reference phone the CoD curve is normalised to.
        engine::Screen::SetSize(2280, 1080);
        engine::Screen::SetDpi(415);
    }
    void TearDown() override {
        GameProfileData::Data.clear();
        GameProfileData::ResetCacheForTests();
    }
    engine::Harness harness;
};

TEST_F(GameProfileDataTest, TheTableHasEveryProfileOnceWithCoDFirst) {
    ASSERT_EQ(GameProfileData::Data.size(), 7u);
    EXPECT_EQ(GameProfileData::Data[0].profile, GameProfile::CoD);
    std::set<int> seen;
    for (const GameProfileData& d : GameProfileData::Data) {
        seen.insert(int(d.profile));
        EXPECT_GT(d.sensitivityMultiplier.y, 0);
        EXPECT_LE(d.fovRange.x, d.fovRange.y);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_FALSE(GameProfileData::GetProfileData(GameProfile::Fortnite).verticalFov);
    EXPECT_TRUE(GameProfileData::GetProfileData(GameProfile::CoD).verticalFov);
}

TEST_F(GameProfileDataTest, LookupFollowsTheSettingAndFallsBackToTheFirstRecord) {
    Properties::instance->gameProfile = GameProfile::Standoff;
    EXPECT_EQ(GameProfileData::Current().profile, GameProfile::Standoff);
    Properties::instance->gameProfile = GameProfile::Pubg;  // a change applies at once
    EXPECT_EQ(GameProfileData::Current().profile, GameProfile::Pubg);
    EXPECT_EQ(GameProfileData::GetProfileData(GameProfile(42)).profile, GameProfile::CoD);
    GameProfileData::Data.clear();
    EXPECT_FLOAT_EQ(GameProfileData::GetProfileData(GameProfile::Pubg).GetGyroMultiplier(), 1.0f);
}

TEST_F(GameProfileDataTest, CodCurveFallsThroughItsBandsAndIsFlatOutside) {
    GameProfileData record;
    struct Case {
        int dpi;
        float v;  // the curve before the screen scaling
    };
    const Case cases[] = {{0, 1.66f},      {375, 1.66f},    {395, 1.58225f},
                          {415, 1.5045f},  {450, 1.382f},   {540, 1.1555f},
                          {600, 1.04167f}, {640, 0.97777f}, {900, 0.97777f}};
    for (const Case& c : cases) {
        GameProfileData fresh;  // each on a new record: no cache between them
        EXPECT_NEAR(fresh.CodSensitivityMultiplier(c.dpi), c.v * 1.048f / 1.5045f, 1e-4) << c.dpi;
    }
    // A smaller screen scales the value by width / 2280 and height / 1080; its height also
    // lifts the lower end of the curve (a = height x 375 / 1080 at least).
    engine::Screen::SetSize(1140, 540);
    EXPECT_NEAR(record.CodSensitivityMultiplier(415), 0.25f * 1.048f, 1e-4);
}

TEST_F(GameProfileDataTest, CodCurveIsCachedForTheSameDpiOnly) {
    GameProfileData record;
    // The first call computes even for a density of 0.
    float first = record.CodSensitivityMultiplier(0);
    EXPECT_NEAR(first, 1.66f * 1.048f / 1.5045f, 1e-4);
    engine::Screen::SetSize(1140, 540);  // would change the value if it were computed again
    EXPECT_EQ(record.CodSensitivityMultiplier(0), first);
    EXPECT_NE(record.CodSensitivityMultiplier(415), first);
    // The screen's density is rounded half to even before the lookup.
    engine::Screen::SetSize(2280, 1080);
    GameProfileData& cod = GameProfileData::GetProfileData(GameProfile::CoD);
    engine::Screen::SetDpi(414.5f);  // 414
    float m414 = cod.GetSensitivityMultiplier();
    engine::Screen::SetDpi(413.5f);  // also 414: cached
    EXPECT_EQ(cod.GetSensitivityMultiplier(), m414);
}

TEST_F(GameProfileDataTest, AspectBasedRatiosScaleWithScreenHeight) {
    GameProfileData record;
    record.profile = GameProfile::Pubg;
    record.sensitivityMultiplier = {3, 2};
    record.basedOnAspectRatio = true;
    engine::Screen::SetSize(2224, 1668);
    EXPECT_FLOAT_EQ(record.GetSensitivityMultiplier(), 1.5f);
    engine::Screen::SetSize(1668, 834);
    EXPECT_FLOAT_EQ(record.GetSensitivityMultiplier(), 3.0f);
    EXPECT_FLOAT_EQ(GameProfileData::ApexSensitivityMultiplier(true), 1.0f);
    EXPECT_FLOAT_EQ(GameProfileData::ApexSensitivityMultiplier(false), 0.91f);
}

// Settings shown with two decimals (displayMultiplier 2) are stored times 100.
float Shown(float stored, GameProfile profile) {
    float scale = 1;
    for (int i = 0; i < GameProfileData::GetProfileData(profile).displayMultiplier; ++i)
        scale *= 10;
    return stored / scale;
}

TEST_F(GameProfileDataTest, ConversionsMatchThePublishedFormulas) {
    // Fortnite percent to the 0.022-degree convention: divide by 3.96 (0.022 / 0.5555 x 100).
    for (float fortnite : {5.0f, 10.0f, 25.0f}) {
        float stored = GameProfileData::ConvertSensitivity(fortnite, GameProfile::Fortnite,
                                                           GameProfile::CriticalOps);
        EXPECT_NEAR(Shown(stored, GameProfile::CriticalOps), fortnite / 3.96f, 2e-3) << fortnite;
    }
    // CoD (0.0066 degree per point) from the same convention: multiply by 3.33.
    for (float cs : {1.0f, 2.5f}) {
        float cod =
            GameProfileData::ConvertSensitivity(cs * 100, GameProfile::Standoff, GameProfile::CoD);
        EXPECT_NEAR(cod, cs * 0.022f / 0.0066f, 1e-3) << cs;
    }
    // There and back gives the value again, offsets included.
    GameProfileData::GetProfileData(GameProfile::KnivesOut).sensitivityOffset = 4;
    float there =
        GameProfileData::ConvertSensitivity(60, GameProfile::KnivesOut, GameProfile::Pubg);
    EXPECT_NEAR(
        GameProfileData::ConvertSensitivity(there, GameProfile::Pubg, GameProfile::KnivesOut), 60,
        1e-3);
    EXPECT_NEAR(there, (60 - 4) * 0.44f / 0.7f, 1e-3);
}

}  // namespace
