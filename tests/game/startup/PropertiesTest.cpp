// Tests of the save record built in code and its small helpers.
#include "game/startup/Properties.h"

#include <gtest/gtest.h>

#include "engine/io/DateTime.h"
#include "engine/io/WallClock.h"
#include "engine/testing/Harness.h"
#include "game/startup/GameHooks.h"

namespace {

class PropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { GameHooks::ResetForTests(); }
    void TearDown() override {
        GameHooks::ResetForTests();
        engine::WallClock::ResetForTests();
    }
    engine::Harness harness;
};

TEST_F(PropertiesTest, ARecordBuiltInCodeHasTheDocumentedDefaults) {
    auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    // The clock must be fixed before the record is built, because the constructor takes
    // lastMissionReset from it.
    engine::WallClock::SetFixedForTests(now);
    Properties p;
    EXPECT_TRUE(p.showTime);
    EXPECT_TRUE(p.limitFps);
    EXPECT_EQ(p.accelerationType, AccelerationType::None);
    EXPECT_EQ(p.fullAutoHitSound, "Ground 1");
    EXPECT_EQ(p.buttonPosition.size(), 4u);
    EXPECT_EQ(p.buttonSize.size(), 4u);
    EXPECT_EQ(p.buttonVisible.size(), 4u);
    EXPECT_TRUE(p.customTasks.empty() && p.results.empty() && p.currentMissions.empty());
    EXPECT_TRUE(p.selectedWeapon.empty() && p.selectedFullAutoWeapon.empty());
    // A record built in code starts at version 0, so code that needs a current one has to set the
    // version itself.
    EXPECT_EQ(p.fileVersion, 0);
    EXPECT_FALSE(p.hitEffect);
    EXPECT_EQ(p.stageColor, engine::Color(0, 0, 0, 0));
    // The time is stored as one binary number that also holds its kind, so both the local kind and
    // the exact second have to come back.
    engine::DateTime reset = engine::DateTime::FromBinary(p.lastMissionReset);
    EXPECT_EQ(reset.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(reset.ToUnixSeconds(), 1'700'000'000);
}

TEST_F(PropertiesTest, FileFormKeepsDeclaredOrderAndNamedObjects) {
    Properties p;
    // Otherwise the field would hold the current time and the text would differ from run to run.
    p.lastMissionReset = 0;
    std::string json = engine::ToJson(p);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these fields.
    EXPECT_EQ(json.rfind(R"({"crosshairDistance":0,"crosshairWidth":0,)", 0), 0u);
    // This colour is stored as x, y and z without an alpha, while stageColor below uses r, g, b
    // and a.
    EXPECT_NE(json.find(R"("crosshairColor":{"x":0,"y":0,"z":0},"gameProfile":0,)"),
              std::string::npos);
    EXPECT_NE(json.find(R"("stageColor":{"r":0,"g":0,"b":0,"a":0})"), std::string::npos);
    EXPECT_NE(json.find(R"("buttonVisible":[false,false,false,false])"), std::string::npos);
    // The closing brace in the pattern shows that this is the last field.
    EXPECT_NE(json.find(R"("uniqueLoginId":""})"), std::string::npos);

    // Records of other features pass through a load and save with their values unchanged
    // (members of an object may come back in another order).
    std::string withOld = R"({"customTasks":[{"taskId":"x","p":[1,2.5,"é",null]}],)"
                          R"("currentMissions":[{"goal":3}]})";
    Properties back = engine::FromJson<Properties>(withOld);
    std::string again = engine::ToJson(back);
    // The task went in with "taskId" first and comes out with "p" first, while the whole number,
    // the fraction, the accented letter and the null are unchanged.
    EXPECT_NE(again.find(R"("customTasks":[{"p":[1,2.5,"é",null],"taskId":"x"}])"),
              std::string::npos);
    EXPECT_NE(again.find(R"("currentMissions":[{"goal":3}])"), std::string::npos);
    // The lookup finds the id inside the stored JSON, although the task's other members mean
    // nothing to this record.
    ASSERT_NE(back.GetCustomTask("x"), nullptr);
    EXPECT_EQ(back.GetCustomTask("y"), nullptr);
}

// The alpha of 0.1 passed in is dropped. The original colour is opaque, and the other two take 50
// / 100 = 0.5.
TEST_F(PropertiesTest, CrosshairColoursTakeTheirOpacityFromTheAlphaSetting) {
    Properties p;
    p.SetCrosshairColor(engine::Color(0.2f, 0.4f, 0.6f, 0.1f));
    p.crosshairAlpha = 50;
    EXPECT_EQ(p.GetOriginalColor(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(p.GetCrosshairColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(p.GetOutlineColor(), engine::Color(0, 0, 0, 0.5f));
}

// The result tells whether the item is owned after the call, not whether coins were taken. With
// 250 coins the price of 300 is refused and nothing changes; with 700 the purchase leaves 400.
TEST_F(PropertiesTest, PurchaseChargesOnceAndOnlyWithEnoughCoins) {
    // An empty price means that no such product exists, so buying it fails however many coins
    // there are.
    GameHooks::Get().coinProductPrice = [](const std::string& id) -> std::optional<int> {
        if (id == "stage_brick") return 300;
        return std::nullopt;
    };
    Properties p;
    p.coinCount = 250;
    EXPECT_FALSE(p.PurchaseCoinProduct("stage_brick"));  // too few coins
    EXPECT_FALSE(p.PurchaseCoinProduct("no_such_item"));
    EXPECT_EQ(p.coinCount, 250);
    p.coinCount = 700;
    EXPECT_TRUE(p.PurchaseCoinProduct("stage_brick"));
    EXPECT_EQ(p.coinCount, 400);
    EXPECT_TRUE(p.IsCoinProductPurchased("stage_brick"));
    // Owned already: nothing is bought or charged again.
    EXPECT_TRUE(p.PurchaseCoinProduct("stage_brick"));
    EXPECT_EQ(p.coinCount, 400);
    EXPECT_EQ(p.purchasedCoinProduct.size(), 1u);
}

}  // namespace

namespace {

// Ownership is found in two steps: the hook turns the texture's type and name into an item id, and
// that id is looked up among the purchased products. Textures with index 0 are owned without
// either.
TEST_F(PropertiesTest, TexturesAreOwnedByTheirStoreItem) {
    GameHooks::Get().findCoinProduct = [](const std::string& type,
                                          const std::string& name) -> std::optional<std::string> {
        if (type == "StageTexture" && name == "Brick") return "stage_brick";
        if (type == "TargetTexture" && name == "Plasma") return "target_plasma";
        return std::nullopt;
    };
    Properties p;
    EXPECT_TRUE(p.IsStageTexturePurchased(StageTexture::GrayTile));  // texture 0 is free
    EXPECT_TRUE(p.IsTargetTexturePurchased(TargetTexture::SolidColor));
    EXPECT_FALSE(p.IsStageTexturePurchased(StageTexture::Brick));
    EXPECT_FALSE(p.IsStageTexturePurchased(StageTexture::Concrete));  // sold by no item
    // The list is filled directly, so this test needs no prices or coins.
    p.purchasedCoinProduct = {"stage_brick", "target_plasma"};
    EXPECT_TRUE(p.IsStageTexturePurchased(StageTexture::Brick));
    EXPECT_TRUE(p.IsTargetTexturePurchased(TargetTexture::Plasma));
    // The hook knows no item for this texture, so the purchases above do not unlock it.
    EXPECT_FALSE(p.IsTargetTexturePurchased(TargetTexture::ForceField));
}

}  // namespace
