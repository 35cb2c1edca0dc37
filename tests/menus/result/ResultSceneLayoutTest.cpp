// Result screen layout: what overlaps what, which box holds a line, which text reads on its panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "menus/result/ResultUI.h"
#include "scenes/result/ResultScene.h"
#include "tests/game/play/PlayTestSupport.h"
#include "tests/menus/MenuTestAssets.h"

namespace {

using engine::ui::UiTest;

// Brings the layout up to date before reading, so the rectangle is not from an earlier pass. A
// missing object fails the test and yields an empty rectangle instead of a null dereference, so
// the remaining checks still run.
engine::Rect RectOf(const std::string& path) {
    engine::ui::UiSystem::UpdateLayout();
    engine::GameObject* go = UiTest::Find(path);
    if (!go) {
        ADD_FAILURE() << "no " << path;
        return {};
    }
    return go->GetTransformAs<engine::ui::RectTransform>()->WorldRect();
}

// Dereferences without a check: the path must name an existing object that carries a Text.
engine::ui::Text& TextOf(const std::string& path) {
    return *UiTest::Find(path)->GetComponent<engine::ui::Text>();
}

// Weighted sum with the Rec. 709 factors. They add up to 1, so black gives 0 and white gives 1;
// alpha is ignored.
float Luminance(engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Opens the real result scene with one finished run and measures the laid-out rectangles, text
// lines and colours.
class ResultSceneLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assets are put in place before the scene is registered and opened. The statics are
        // cleared next, so no result or coins from another test reach the screen.
        UseMenuTestAssets(harness.TempRoot() + "/assets");
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        Properties::ResetForTests();
        scenes::RegisterResultScene();
        engine::SceneManager::RegisterScene("Title", [] {});
    }
    void TearDown() override {
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        ResultHandOver::ResetForTests();
        GameHooks::ResetForTests();
    }

    // A first run (a personal best) that earned coins, after the count-up with the
    // notification shown.
    void Open() {
        auto task = std::make_shared<ScriptedTask>("Scripted");
        Result run;
        run.score = 12345;
        run.accuracy = 73;
        run.killTimeSecond = 0.6f;
        run.hitCount = 55;
        const std::vector<Result> results{run};
        // The run has to be in the store before the scene loads; as the only result there, it is
        // the best one.
        ResultManager::AddResults(task->TaskId(), results);
        // Coins above zero make the notification appear, which the overlap test needs in place.
        ResultHandOver::playCoin = 10;
        GameController::SetGameInfo(task, std::nullopt, false);
        GameHooks::SetTaskResult(task, run, false);
        engine::SceneManager::LoadSceneImmediate("Result");
        // The count-up lasts one second and the notification comes after half a second, so 1.5
        // seconds covers both.
        harness.StepSeconds(1.5f);
    }

    engine::Harness harness;
};

TEST_F(ResultSceneLayoutTest, TheNameAndPersonalBestShowALineAndNothingCoversThem) {
    Open();
    // The label exists only for a best run, and TextOf below would dereference null without it.
    ASSERT_TRUE(UiTest::Find("PersonalBest"));
    for (const char* name : {"TextTaskName", "PersonalBest"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TextOf(name).DisplayedText().empty());
        // A box lower than one line of its font lays out no line at all, although the string is
        // set; checking the string alone would miss that.
        EXPECT_GE(TextOf(name).LineCount(), 1) << "the box is lower than a line of its font";
    }
    const engine::Rect name = RectOf("TextTaskName");
    EXPECT_FALSE(name.Overlaps(RectOf("CoinNotification")));
    EXPECT_FALSE(name.Overlaps(RectOf("PersonalBest")));
    EXPECT_FALSE(RectOf("PersonalBest").Overlaps(RectOf("TextScore")));
}

// Only the left edge and the height of a label are checked; its box may reach past the plate on
// the right.
TEST_F(ResultSceneLayoutTest, EachGraphsRangeLabelsStartInsideThatGraph) {
    Open();
    const char* graphs[] = {"GraphScore", "GraphAccuracy", "GraphTimeToKill", "GraphTargetsHit"};
    for (const char* graph : graphs) {
        const engine::Rect plate = RectOf(graph);
        for (const char* label : {"UpperScore", "LowerScore"}) {
            SCOPED_TRACE(std::string(graph) + "/" + label);
            const engine::Rect box = RectOf(std::string(graph) + "/" + label);
            EXPECT_GE(box.xMin(), plate.xMin());
            // With a plate starting at x = 100, a label may start from 100 up to, but not
            // including, 120.
            EXPECT_LT(box.xMin(), plate.xMin() + 20) << "at the plate's left edge";
            EXPECT_GE(box.yMin(), plate.yMin());
            EXPECT_LE(box.yMax(), plate.yMax());
        }
    }
}

TEST_F(ResultSceneLayoutTest, ValueAndLabelTextsAreLightOnTheDarkScreen) {
    Open();
    const float background =
        Luminance(UiTest::Find("ResultScreen")->GetComponent<engine::ui::Image>()->GetColor());
    // The contrast check below assumes a dark screen. Under 0.2, the required text luminance stays
    // below 0.65, which light colours can reach.
    ASSERT_LT(background, 0.2f);
    for (const char* path :
         {"TextTaskName", "TextScore", "TextAccuracy", "TextTimeToKill", "TextTargetsHit",
          "PersonalBest", "GraphScore/UpperScore", "GraphTargetsHit/LowerScore"}) {
        SCOPED_TRACE(path);
        // Relative to the background: at 0.1 a text needs more than 0.55.
        EXPECT_GT(Luminance(TextOf(path).GetColor()), background + 0.45f);
    }
}

}  // namespace
