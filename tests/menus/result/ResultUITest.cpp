// Result screen: count-up, graphs and personal best, coin notification, buttons, replays, stars.
#include "menus/result/ResultUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/io/AppPaths.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/math/Mathf.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/widgets/NotificationPopup.h"
#include "game/play/GameController.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "menus/result/GraphLineElement.h"
#include "menus/result/ResultGraph.h"
#include "menus/result/StarRating.h"
#include "scenes/result/ResultScene.h"
#include "tests/game/play/PlayTestSupport.h"
#include "tests/menus/MenuTestAssets.h"

namespace {

using engine::ui::UiTest;

// The defaults let a test name only the values it cares about; the score has none because each
// test depends on it.
Result MakeResult(float score, float accuracy = 50, float killTime = 0.8f, float hits = 20) {
    Result r;
    r.score = score;
    r.accuracy = accuracy;
    r.killTimeSecond = killTime;
    r.hitCount = hits;
    return r;
}

// Drives the real result scene through simulated time. Open prepares the stored results and
// hand-over as a finished run would; the tests then step the harness, click by object name and
// read texts, components or the list of scenes loaded.
class ResultUITest : public ::testing::Test {
protected:
    void SetUp() override {
        UseMenuTestAssets(harness.TempRoot() + "/assets");
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        Properties::ResetForTests();
        task = std::make_shared<ScriptedTask>("Scripted");
        scenes::RegisterResultScene();
        engine::SceneManager::RegisterScene("Title", [] {});
        engine::SceneManager::RegisterScene("Play", [] {});
        // Result itself is left out, so the list holds only the scenes the screen led to, and an
        // empty list means it was not left.
        engine::SceneManager::AddSceneLoaded([this](const engine::Scene& s) {
            if (s.name != "Result") loaded.push_back(s.name);
        });
    }
    void TearDown() override {
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        GameHooks::ResetForTests();
    }

    // Stores earlier results, then this run's, and opens the screen as the end of a run does.
    void Open(const std::vector<Result>& history, const Result& run, bool replay = false) {
        std::vector<Result> all = history;
        // The run goes in last, so it is the newest in the store. A watched replay is not stored,
        // since it is no new result.
        if (!replay) all.push_back(run);
        // A replay without history leaves nothing to add.
        if (!all.empty()) ResultManager::AddResults(task->TaskId(), all);
        GameController::SetGameInfo(task, std::nullopt, false);
        GameHooks::SetTaskResult(task, run, replay);
        // The store, the game info and the task result are all set by now, because the screen
        // builds itself from them when it loads.
        engine::SceneManager::LoadSceneImmediate("Result");
        harness.Step();
    }
    // Valid only while the result screen is open; the lookup is dereferenced unchecked.
    ResultUI& Ui() { return *engine::GameObject::FindObjectOfType<ResultUI>(); }
    ResultGraph& Graph(const char* name) {
        return *UiTest::Find(name)->GetComponent<ResultGraph>();
    }
    // Counts the lines between neighbouring points: n values give n - 1 segments, so a single
    // value gives 0.
    static size_t Segments(const char* graph) {
        return UiTest::Find(std::string(graph) + "/Mask/Area")
            ->GetComponentsInChildren<GraphLineElement>()
            .size();
    }
    engine::ui::NotificationPopup& Popup() {
        return *UiTest::Find("CoinNotification")->GetComponent<engine::ui::NotificationPopup>();
    }

    engine::Harness harness;
    std::shared_ptr<ScriptedTask> task;
    std::vector<std::string> loaded;
};

// Steps once into the count-up and once past its end, at 1.1 seconds in total.
TEST_F(ResultUITest, CountsUpOverOneSecondAndEndsOnTheFullValues) {
    Open({}, MakeResult(1234, 87.5f, 0.456f, 42));
    harness.StepSeconds(0.5f);
    float shown = std::stof(UiTest::TextOf("TextScore"));
    // Halfway to 1234 is 617. The wide bounds allow for the frame spent in Open while still ruling
    // out both the start and the final value.
    EXPECT_GT(shown, 400);
    EXPECT_LT(shown, 900);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(UiTest::TextOf("TextScore"), "1234");
    EXPECT_EQ(UiTest::TextOf("TextAccuracy"), "87.50%");
    // Rounded to two decimals: 0.456 becomes 0.46.
    EXPECT_EQ(UiTest::TextOf("TextTimeToKill"), "0.46s");
    EXPECT_EQ(UiTest::TextOf("TextTargetsHit"), "42");
    EXPECT_EQ(UiTest::TextOf("TextTaskName"), "Scripted task");
    EXPECT_TRUE(UiTest::Find("TextCustom")) << "a task that is not ranked carries the marker";
}

// One value has no line to draw, so it must appear as a point of visible size. Its minimum and
// maximum are the same, so both range labels show that value.
TEST_F(ResultUITest, FirstRunDrawsItsOnePointInEveryGraphAndThePersonalBest) {
    Open({}, MakeResult(300, 62.4f, 0.75f, 12));
    harness.StepFrames(2);
    const struct {
        const char* graph;
        const char* label;
    } cases[] = {{"GraphScore", "300"},
                 {"GraphAccuracy", "62"},  // 0 decimals
                 {"GraphTimeToKill", "0.75"},
                 {"GraphTargetsHit", "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.graph);
        EXPECT_FALSE(UiTest::Find(std::string(c.graph) + "/NoData"));
        EXPECT_EQ(Segments(c.graph), 0u);
        engine::GameObject* point = UiTest::Find(std::string(c.graph) + "/Mask/Area/Point");
        ASSERT_TRUE(point);
        auto* rect = point->GetTransformAs<engine::ui::RectTransform>();
        EXPECT_GT(rect->GetRect().width, 0);
        EXPECT_EQ(UiTest::TextOf(std::string(c.graph) + "/LowerScore"), c.label);
        EXPECT_EQ(UiTest::TextOf(std::string(c.graph) + "/UpperScore"), c.label);
    }
    EXPECT_TRUE(UiTest::Find("PersonalBest"));
}

TEST_F(ResultUITest, TheFourValuesCarryCaptionsInEveryShippedLocale) {
    // Switches from the test assets to the ones in the source tree, then resets localization so
    // that the tables are read from there.
    engine::AppPaths::SetAssetsPath(std::string(AIM_SOURCE_DIR) + "/assets");
    engine::LocalizationSettings::Reset();
    const struct {
        const char* locale;
        const char* captions[4];
    } cases[] = {
        {"en", {"Score", "Accuracy", "Avg. time to kill", "Targets hit"}},
        {"de", {"Punkte", "Genauigkeit", "Ø Zeit pro Abschuss", "Getroffene Ziele"}},
    };
    Open({}, MakeResult(300));
    for (const auto& c : cases) {
        ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale(c.locale));
        // Lets a frame pass after the locale change before the captions are read.
        harness.Step();
        const char* names[] = {"CaptionScore", "CaptionAccuracy", "CaptionTimeToKill",
                               "CaptionTargetsHit"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(UiTest::TextOf(names[i]), c.captions[i]) << c.locale;
    }
    engine::LocalizationSettings::SetSelectedLocale("en");
}

// A tie counts as a best, with some tolerance: 499.6 against 500 still shows the label, 400 does
// not.
TEST_F(ResultUITest, PersonalBestOnANewBestOrATieOnly) {
    struct Case {
        float best, run;
        bool shown;
    } cases[] = {{500, 400, false}, {500, 500, true}, {500, 501, true}, {500, 499.6f, true}};
    for (const Case& c : cases) {
        // Without this the 501 from the third case would remain stored, and 499.6 would be
        // compared with it instead of 500.
        ResultManager::ClearForTests();
        Open({MakeResult(c.best)}, MakeResult(c.run));
        EXPECT_EQ(UiTest::Find("PersonalBest") != nullptr, c.shown) << c.best << " vs " << c.run;
    }
}

TEST_F(ResultUITest, GraphsPlotTheLastFiftyResultsOldestFirst) {
    std::vector<Result> history;
    // Scores 0 to 58 plus the final run make 60 results. The last fifty leave out scores 0 to 9,
    // so the first value plotted is 10.
    for (int i = 0; i < 59; ++i) history.push_back(MakeResult(float(i), 40, 1.25f, float(i % 7)));
    Open(history, MakeResult(1000, 40, 0.5f, 3));
    harness.StepFrames(2);
    ResultGraph& score = Graph("GraphScore");
    ASSERT_EQ(score.Values().size(), 50u);
    EXPECT_EQ(score.Values().front(), 10.0f);
    EXPECT_EQ(score.Values().back(), 1000.0f);
    // Fifty points are joined by 49 segments.
    EXPECT_EQ(Segments("GraphScore"), 49u);
    EXPECT_FALSE(UiTest::Find("GraphScore/NoData"));
    // The labels carry the lowest and highest plotted value, not the first and last: in the time
    // graph the newest run, 0.5, is the lower one.
    EXPECT_EQ(UiTest::TextOf("GraphScore/LowerScore"), "10");
    EXPECT_EQ(UiTest::TextOf("GraphScore/UpperScore"), "1000");
    EXPECT_EQ(UiTest::TextOf("GraphTimeToKill/LowerScore"), "0.50");
    EXPECT_EQ(UiTest::TextOf("GraphTimeToKill/UpperScore"), "1.25");
}

// With equal values the range is 0 and gives no scale to place points by; they all sit at the
// bottom, y = 0.
TEST_F(ResultUITest, EqualValuesDrawAFlatLineAtTheBottom) {
    Open({MakeResult(100), MakeResult(100)}, MakeResult(100));
    harness.StepFrames(2);
    EXPECT_EQ(UiTest::TextOf("GraphScore/LowerScore"), "100");
    EXPECT_EQ(UiTest::TextOf("GraphScore/UpperScore"), "100");
    auto lines = UiTest::Find("GraphScore/Mask/Area")->GetComponentsInChildren<GraphLineElement>();
    ASSERT_EQ(lines.size(), 2u);
    for (auto* l : lines) {
        EXPECT_EQ(l->AnchorFrom().y, 0.0f);
        EXPECT_EQ(l->AnchorTo().y, 0.0f);
    }
}

// Two values, 0 and 10, land in opposite corners: the lower at the bottom left, the higher at the
// top right. The one segment is therefore the diagonal of the area.
TEST_F(ResultUITest, SegmentSpansItsPointsInTheArea) {
    Open({MakeResult(0)}, MakeResult(10));
    harness.StepFrames(2);
    auto* area = UiTest::Find("GraphScore/Mask/Area")->GetTransformAs<engine::ui::RectTransform>();
    auto lines = area->GetGameObject()->GetComponentsInChildren<GraphLineElement>();
    ASSERT_EQ(lines.size(), 1u);
    auto* rect = lines[0]->GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
    engine::Rect a = area->GetRect();
    // An area of 400 by 300 would give a length of 500 and an angle of about 36.87 degrees.
    float diagonal = std::sqrt(a.width * a.width + a.height * a.height);
    EXPECT_NEAR(rect->GetRect().width, diagonal, 0.01f);
    EXPECT_NEAR(rect->LocalEulerAngles().z, std::atan2(a.height, a.width) * engine::Mathf::Rad2Deg,
                0.01f);
}

// The graph is uncovered by shrinking the mask's z padding to 0. Halfway it must still cover part
// of the graph, and after 1.1 seconds nothing.
TEST_F(ResultUITest, RevealMaskOpensOverOneSecond) {
    Open({MakeResult(1), MakeResult(2)}, MakeResult(3));
    auto* mask = UiTest::Find("GraphScore/Mask")->GetComponent<engine::ui::RectMask2D>();
    harness.StepSeconds(0.5f);
    EXPECT_GT(mask->Padding().z, 0.0f);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(mask->Padding().z, 0.0f);
}

// The title shows the sum of both amounts, 10 + 30 = 40 in the second case; the description
// mentions missions only when they paid something.
TEST_F(ResultUITest, CoinNotificationAfterHalfASecond) {
    struct Case {
        int play, mission;
        const char* description;
    } cases[] = {{10, 0, "You earned 10 coins."},
                 {10, 30, "You earned 40 coins with mission rewards."}};
    for (const Case& c : cases) {
        // Set before Open, so the amounts are in the hand-over when the screen loads.
        ResultHandOver::playCoin = c.play;
        ResultHandOver::missionCoin = c.mission;
        Open({}, MakeResult(10));
        // 0.3 seconds is still before the half-second mark; the next step takes it to 0.6.
        harness.StepSeconds(0.3f);
        EXPECT_FALSE(Popup().IsShowing());
        harness.StepSeconds(0.3f);
        EXPECT_TRUE(Popup().IsShowing());
        EXPECT_EQ(Ui().CoinTitle(), "+" + std::to_string(c.play + c.mission) + " coins");
        EXPECT_EQ(Ui().CoinDescription(), c.description);
    }
}

// The button can already be clicked during the count-up, but the click must not leave the screen.
TEST_F(ResultUITest, ExitDoesNothingDuringTheCountUpThenReturnsToTitle) {
    Open({}, MakeResult(10));
    // Read after the screen opened, so the one added play is counted between then and leaving.
    int before = Properties::instance->playCount;
    harness.StepSeconds(0.5f);
    ASSERT_TRUE(UiTest::Click("ButtonExit"));
    harness.Step();
    EXPECT_TRUE(loaded.empty());
    // Brings the total past one second, when the count-up is over and the same button works.
    harness.StepSeconds(0.6f);
    ASSERT_TRUE(UiTest::Click("ButtonExit"));
    harness.Step();
    ASSERT_EQ(loaded, std::vector<std::string>{"Title"});
    EXPECT_EQ(Properties::instance->playCount, before + 1);
}

TEST_F(ResultUITest, PlayAgainReplaysTheTaskLive) {
    Open({}, MakeResult(10));
    harness.StepSeconds(1.1f);
    ASSERT_TRUE(UiTest::Click("ButtonReplayTask"));
    harness.Step();
    ASSERT_EQ(loaded, std::vector<std::string>{"Play"});
    // The same task object is played again, not a new one with the same id.
    EXPECT_EQ(GameController::Task(), task);
    EXPECT_FALSE(GameController::ReplayMode());
}

// Coins, metadata and history are all present, so anything missing from the screen is missing
// because of the replay flag.
TEST_F(ResultUITest, WatchedReplayShowsNoCoinsGraphsOrBestAndPlayAgainWatchesIt) {
    ResultHandOver::playCoin = 10;
    ResultHandOver::replayMetadata = ReplayMetadata{};
    // The score of 5 beats the stored 1 and 2, yet no personal best may show. The graph stays
    // empty despite the two stored results.
    Open({MakeResult(1), MakeResult(2)}, MakeResult(5), /*replay=*/true);
    harness.StepSeconds(1.1f);
    EXPECT_FALSE(Popup().IsShowing());
    EXPECT_FALSE(UiTest::Find("PersonalBest"));
    EXPECT_TRUE(UiTest::Find("GraphScore/NoData"));
    EXPECT_TRUE(Graph("GraphScore").Values().empty());
    ASSERT_TRUE(UiTest::Click("ButtonReplayTask"));
    harness.Step();
    ASSERT_EQ(loaded, std::vector<std::string>{"Play"});
    // Unlike after a live run, playing again keeps replay mode on.
    EXPECT_TRUE(GameController::ReplayMode());
}

// The first opening has no playlist and no replay metadata, so both buttons are absent. The second
// supplies what each one needs.
TEST_F(ResultUITest, NextTaskAndWatchReplayButtonsShowOnlyWhenTheyCanAct) {
    Open({}, MakeResult(1));
    EXPECT_FALSE(UiTest::Find("ButtonNextTask"));
    EXPECT_FALSE(UiTest::Find("ButtonWatchReplay"));

    GameHooks::Get().playlistIsPlaying = [] { return true; };
    GameHooks::Get().playlistHasNext = [] { return true; };
    // The replay button gets both the setting and the metadata of a recording here.
    Properties::instance->enableReplay = true;
    ResultHandOver::replayMetadata = ReplayMetadata{};
    int advanced = 0;
    ResultUI::advancePlaylist = [&] { ++advanced; };
    Open({}, MakeResult(1));
    EXPECT_TRUE(UiTest::Find("ButtonWatchReplay"));
    // Waits out the count-up, as the buttons do not leave the screen before it ends.
    harness.StepSeconds(1.1f);
    ASSERT_TRUE(UiTest::Click("ButtonNextTask"));
    harness.Step();
    // The playlist moves on exactly once per click, and Play is then loaded for the next task.
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(loaded.back(), "Play");
}

TEST_F(ResultUITest, ShareTextIsComposedAfterTheFrame) {
    std::string shared;
    ResultUI::shareText = [&](const std::string& s) { shared = s; };
    // 1234.5 is an exact tie and rounds to the even 1234; 87.456 becomes 87.46.
    Open({}, MakeResult(1234.5f, 87.456f));
    harness.StepSeconds(1.1f);
    ASSERT_TRUE(UiTest::Click("ButtonShareResult"));
    EXPECT_EQ(shared,
              "I scored 1234 with 87.46% accuracy on Scripted task! \nCan you beat my score?\n"
              "#Vantorq");
}

// Adds a stored rating of 2 and records each rating sent, without a real service behind it.
class StarRatingRowTest : public ResultUITest {
protected:
    void SetUp() override {
        // The base SetUp resets the ResultUI statics, so the two callbacks have to be set after
        // it.
        ResultUITest::SetUp();
        ResultUI::submittedRating = [](const TaskBase&) { return std::optional<int>(2); };
        ResultUI::submitRating = [this](const TaskBase&, int r) { sent.push_back(r); };
    }
    std::vector<int> sent;
};

// The row opens showing the stored 2. Displaying that value must not count as a choice, or leaving
// would send it again.
TEST_F(StarRatingRowTest, LeavingUntouchedSendsNothing) {
    Open({}, MakeResult(1));
    ASSERT_TRUE(UiTest::Find("StarRating"));
    EXPECT_EQ(UiTest::Find("StarRating")->GetComponent<StarRating>()->CurrentRating(), 2.0f);
    engine::SceneManager::LoadSceneImmediate("Title");
    EXPECT_TRUE(sent.empty());
}

TEST_F(StarRatingRowTest, TappingStarFourSendsFour) {
    Open({}, MakeResult(1));
    ASSERT_TRUE(UiTest::Click("StarRating/Star4"));
    // The list is read after the screen has been left, so one tap must give exactly one entry by
    // then.
    engine::SceneManager::LoadSceneImmediate("Title");
    EXPECT_EQ(sent, std::vector<int>{4});
}

TEST_F(StarRatingRowTest, HiddenForTasksWithoutAStoredRating) {
    // Replaces the callback from SetUp before the screen opens; an empty optional means no rating
    // is stored, and the row is not shown.
    ResultUI::submittedRating = [](const TaskBase&) { return std::optional<int>(); };
    Open({}, MakeResult(1));
    EXPECT_FALSE(UiTest::Find("StarRating"));
}

// Needs no result scene: the component gets five images directly, added in order from the first
// star to the last.
TEST(StarRatingTest, FillsStarsByFractionAndRoundsHalfToEven) {
    engine::Harness harness;
    auto* go = engine::GameObject::Create("Stars");
    auto* stars = go->AddComponent<StarRating>();
    std::vector<engine::ui::Image*> images;
    for (int i = 0; i < 5; ++i) {
        auto* img = engine::GameObject::Create("Fill")->AddComponent<engine::ui::Image>();
        images.push_back(img);
        // Only the second image of a pair is filled; the first may be null.
        stars->imageSets.push_back({nullptr, img});
    }
    stars->Initialize(true, nullptr);
    stars->SetRating(2.5f);
    std::vector<float> fills;
    for (auto* img : images) fills.push_back(img->FillAmount());
    // Each star takes up to 1 of the rating: 2.5 fills two stars, half of the third and none of
    // the rest.
    EXPECT_EQ(fills, (std::vector<float>{1, 1, 0.5f, 0, 0}));
    EXPECT_EQ(stars->CurrentRatingInt(), 2);
    stars->SetRating(3.5f);
    // Halves go to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    EXPECT_EQ(stars->CurrentRatingInt(), 4);
    // Setting the rating from code does not mark it as changed by the player.
    EXPECT_FALSE(stars->Modified());
}

}  // namespace
