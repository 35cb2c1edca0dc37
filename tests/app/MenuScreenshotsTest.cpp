// The menus in the game's window (SDL offscreen driver, OpenGL), booted as the game boots: the
// title screen, the training screen with a task selected and the result screen of a finished
// run, each saved as a PNG and checked for drawn content and legible text where labels sit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/NativeAlert.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTest.h"
#include "framework/RMCoreUtils.h"
#include "game/play/GameController.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/tasks/GameList.h"
#include "menus/result/ResultUI.h"
#include "menus/services/GameConsts.h"
#include "menus/services/RivenmarksNativeShare.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TaskListControllerRanked.h"
#include "menus/training/TrainingUI.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::ui::UiTest;

// A colour reduced to 5 bits a channel, so that anti-aliasing noise counts as one colour.
int Quantised(engine::Color c) {
    auto q = [](float v) { return std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 31.0f); };
    return int(q(c.r) << 10 | q(c.g) << 5 | q(c.b));
}

// Distinct quantised colours over the whole image (every other pixel).
size_t DistinctColours(const engine::Texture2D& t) {
    std::set<int> seen;
    for (int y = 0; y < t.Height(); y += 2)
        for (int x = 0; x < t.Width(); x += 2) seen.insert(Quantised(t.GetPixel(x, y)));
    return seen.size();
}

struct Ink {
    int pixels = 0;  // pixels that stand out from the area's background
    int area = 0;
};

// Pixels of a screen rectangle (bottom-left origin) that differ clearly from its commonest
// colour: glyphs on a plain box show as a modest share, an empty or solid box as none or all.
Ink InkIn(const engine::Texture2D& t, engine::Rect r) {
    const int x0 = std::max(0, int(r.xMin())), x1 = std::min(t.Width(), int(r.xMax()));
    const int y0 = std::max(0, int(r.yMin())), y1 = std::min(t.Height(), int(r.yMax()));
    std::map<int, int> counts;
    std::map<int, engine::Color> sample;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            engine::Color c = t.GetPixel(x, y);
            int k = Quantised(c);
            ++counts[k];
            sample.emplace(k, c);
        }
    Ink ink;
    if (counts.empty()) return ink;
    int mode = counts.begin()->first;
    for (auto [k, n] : counts)
        if (n > counts[mode]) mode = k;
    const engine::Color bg = sample[mode];
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            engine::Color c = t.GetPixel(x, y);
            float d = std::fmax(std::fabs(c.r - bg.r),
                                std::fmax(std::fabs(c.g - bg.g), std::fabs(c.b - bg.b)));
            ink.pixels += d > 0.25f;
        }
    ink.area = (x1 - x0) * (y1 - y0);
    return ink;
}

// The screen rectangle of the named UI object, after layout.
engine::Rect ScreenRectOf(std::string_view name) {
    engine::ui::UiSystem::UpdateLayout();
    GameObject* go = UiTest::Find(name);
    if (!go) return {};
    auto* rt = go->GetTransformAs<engine::ui::RectTransform>();
    return rt ? rt->WorldRect() : engine::Rect{};
}

// Expects the named text object to show readable glyphs where it sits.
void ExpectTextDrawn(const engine::Texture2D& shot, std::string_view name) {
    SCOPED_TRACE(testing::Message() << "text " << name);
    ASSERT_TRUE(UiTest::Find(name));
    EXPECT_FALSE(UiTest::DisplayedTextOf(name).empty());
    Ink ink = InkIn(shot, ScreenRectOf(name));
    EXPECT_GT(ink.pixels, 25) << "no glyphs drawn in the text's box";
    EXPECT_LT(ink.pixels, ink.area * 6 / 10) << "the text's box is a solid fill";
}

class MenuScreenshotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Under Xvfb (DISPLAY set by xvfb-run) the x11 driver is used instead.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        harness = std::make_unique<engine::Harness>();
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        engine::Audio::Initialize(engine::AudioBackend::Null);
        desktop = std::make_unique<engine::DesktopApp>(engine::DesktopAppOptions{});
        std::string why;
        if (!desktop->Initialize(&why)) GTEST_SKIP() << "no offscreen window: " << why;
        logListener = engine::Log::AddListener([this](engine::LogType type, const std::string& m) {
            if (type != engine::LogType::Info) warnings.insert(m);
        });
    }
    void TearDown() override {
        if (logListener) engine::Log::RemoveListener(logListener);
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        ResultHandOver::ResetForTests();
        GameHooks::ResetForTests();
        desktop.reset();
        harness.reset();
        engine::Log::SetEnabled(true);
    }

    // The last drawn frame, written into the test's folder and copied to /tmp/screen-NAME.png.
    std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
        harness->Step();
        fs::path path = fs::path(harness->TempRoot()) / ("screen-" + name + ".png");
        if (!engine::ScreenCapture::SaveLastFrame(path.string())) return nullptr;
        std::error_code ec;
        fs::copy_file(path, "/tmp/screen-" + name + ".png", fs::copy_options::overwrite_existing,
                      ec);
        auto tex = engine::Texture2D::LoadFromFile(path.string());
        if (tex) {
            EXPECT_EQ(tex->Width(), engine::Screen::Width());
            EXPECT_EQ(tex->Height(), engine::Screen::Height());
            EXPECT_GE(DistinctColours(*tex), 8u) << name << " is (nearly) blank";
        }
        return tex;
    }

    // The game's boot, then the title screen once its fades have settled.
    void OpenTitle() {
        app::RegisterAllScenes();
        ASSERT_NE(app::CreateStartupObjects(), nullptr);
        engine::SceneManager::LoadSceneImmediate("Title");
        harness->StepSeconds(1.5f);
        ASSERT_TRUE(TitleUI::instance);
    }
    // The training screen on the second ranked flicking task, chosen as a player does.
    void OpenTraining() {
        std::vector<std::shared_ptr<TaskOfficialRanked>> flicking;
        for (const auto& t : GameList::GetRankedTasks())
            if (t->Genre() == TaskGenre::Flicking) flicking.push_back(t);
        ASSERT_GE(flicking.size(), 2u);
        task = flicking[1];
        ASSERT_TRUE(UiTest::Click("ButtonTraining"));
        ASSERT_TRUE(UiTest::Find("TrainingPanel"));
        ASSERT_TRUE(UiTest::Click("GenreFlicking"));
        ASSERT_TRUE(UiTest::Click("Row_" + task->TaskId()));
        auto* ranked = GameObject::FindObjectOfType<TaskListControllerRanked>();
        ASSERT_TRUE(ranked);
        ASSERT_EQ(ranked->SelectedTask(), task);
        harness->StepSeconds(1.0f);  // the preview clip prepares over a few frames
    }
    // The result screen of a finished run of `task`, handed over as the end of a run does:
    // three earlier results and this one stored, its coins, then "Result" after the count-up.
    void OpenResult() {
        std::vector<Result> results(4);
        for (int i = 0; i < 4; ++i) {
            results[size_t(i)].score = float(800 + 150 * i);
            results[size_t(i)].accuracy = float(55 + 6 * i);
            results[size_t(i)].killTimeSecond = 0.9f - 0.1f * float(i);
            results[size_t(i)].hitCount = float(40 + 5 * i);
        }
        ResultManager::AddResults(task->TaskId(), results);
        ResultHandOver::playCoin = 10;
        GameController::SetGameInfo(task, std::nullopt, false);
        GameHooks::SetTaskResult(task, results.back(), false);
        engine::SceneManager::LoadSceneImmediate("Result");
        harness->StepSeconds(1.5f);
        ASSERT_TRUE(GameObject::FindObjectOfType<ResultUI>());
    }

    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::DesktopApp> desktop;
    std::shared_ptr<TaskOfficialRanked> task;
    int logListener = 0;
    std::set<std::string> warnings;
};

TEST_F(MenuScreenshotsTest, TitleTrainingAndResultScreensAreDrawnWithTheirTexts) {
    ASSERT_NO_FATAL_FAILURE(OpenTitle());
    auto title = Shoot("title");
    ASSERT_TRUE(title);
    for (const char* button : {"ButtonTraining", "ButtonSettings", "ButtonStats"}) {
        GameObject* label =
            UiTest::Find(button)->GetComponentInChildren<engine::ui::Text>()->GetGameObject();
        ExpectTextDrawn(*title, std::string(button) + "/" + label->Name());
    }
    EXPECT_EQ(UiTest::DisplayedTextOf("ButtonTraining"), "Training");
    ExpectTextDrawn(*title, "MissionList/Caption");

    ASSERT_NO_FATAL_FAILURE(OpenTraining());
    auto training = Shoot("training");
    ASSERT_TRUE(training);
    ExpectTextDrawn(*training, "Row_" + task->TaskId() + "/Name");
    ExpectTextDrawn(*training, "ButtonPlay/Text");
    // The preview shows the selected task's clip.
    auto* ranked = GameObject::FindObjectOfType<TaskListControllerRanked>();
    ASSERT_TRUE(ranked->trainingVideo && ranked->trainingVideo->Clip());
    EXPECT_EQ(ranked->trainingVideo->Clip()->OriginalPath(),
              TaskListControllerRanked::PreviewClipPath(*task));

    ASSERT_NO_FATAL_FAILURE(OpenResult());
    auto result = Shoot("result");
    ASSERT_TRUE(result);
    EXPECT_EQ(UiTest::TextOf("TextScore"), "1250");
    EXPECT_EQ(UiTest::TextOf("TextTaskName"), task->TaskName());
    EXPECT_TRUE(UiTest::Find("PersonalBest")) << "the run is the best of the four";
    ExpectTextDrawn(*result, "ButtonExit/Text");

    for (const std::string& w : warnings) std::printf("[ log ] %s\n", w.c_str());
}

// Disabled while the screens' value texts keep the default dark grey on their dark panels, most
// task names have no entry in "GameText_TaskName", the result screen's task name and personal
// best sit in boxes lower than a line of their font and the coin notification covers the task
// name: run it with --gtest_also_run_disabled_tests once those are mended.
TEST_F(MenuScreenshotsTest, ValueTextsAreLegibleAndEveryShownTextIsLocalised) {
    // Every shown text is localised and keeps at least one line in its box (a box lower
    // than one line of its font shows nothing).
    auto expectShownWhole = [] {
        engine::ui::UiSystem::UpdateLayout();
        for (engine::ui::Text* t : GameObject::FindObjectsOfType<engine::ui::Text>()) {
            const std::string shown = t->DisplayedText();
            EXPECT_EQ(shown.find("No translation found"), std::string::npos)
                << t->GetGameObject()->Name() << ": " << shown;
            if (shown.empty()) continue;
            const float boxHeight =
                t->GetGameObject()->GetTransformAs<engine::ui::RectTransform>()->GetRect().height;
            EXPECT_GE(t->LineCount(), 1)
                << t->GetGameObject()->Name() << " \"" << shown << "\" at size " << t->FontSize()
                << " in a box " << boxHeight << " high";
        }
    };
    ASSERT_NO_FATAL_FAILURE(OpenTitle());
    auto title = Shoot("title");
    ASSERT_TRUE(title);
    for (const char* text : {"RankName", "LabelFlicking", "Mission0/Description", "CoinCount"})
        ExpectTextDrawn(*title, text);
    expectShownWhole();

    ASSERT_NO_FATAL_FAILURE(OpenTraining());
    auto training = Shoot("training");
    ASSERT_TRUE(training);
    for (const char* text : {"TextScore", "TextAccuracy", "ToggleEndless/Label"})
        ExpectTextDrawn(*training, text);
    expectShownWhole();

    ASSERT_NO_FATAL_FAILURE(OpenResult());
    auto result = Shoot("result");
    ASSERT_TRUE(result);
    for (const char* text : {"TextTaskName", "TextScore", "TextAccuracy", "TextTimeToKill"})
        ExpectTextDrawn(*result, text);
    // Nothing lies over the task's name (the coin notification drops in at the top).
    EXPECT_TRUE(UiTest::IsTopMostAtCenter("TextTaskName"));
    expectShownWhole();
}

// The training screen with the tabs not selected legible, and the result screen at both window
// sizes with the captions of its four values drawn; kept as /tmp/i18-<screen>-<width>.png.
TEST_F(MenuScreenshotsTest, TrainingTabsAndResultScreensAtBothWindowSizes) {
    ASSERT_NO_FATAL_FAILURE(OpenTitle());
    ASSERT_NO_FATAL_FAILURE(OpenTraining());
    auto training = Shoot("i18-training-" + std::to_string(engine::Screen::Width()));
    ASSERT_TRUE(training);
    ExpectTextDrawn(*training, "Row_" + task->TaskId() + "/Name");
    for (const char* label : {"GenreTracking/Text", "GenrePrecision/Text", "TabCustom/Text"})
        ExpectTextDrawn(*training, label);
    for (int width : {1280, 1920}) {
        SCOPED_TRACE(width);
        engine::Window::Current()->SetSize(width, width * 9 / 16);
        ASSERT_NO_FATAL_FAILURE(OpenResult());
        ASSERT_EQ(engine::Screen::Width(), width);
        auto result = Shoot("i18-result-" + std::to_string(width));
        ASSERT_TRUE(result);
        for (const char* caption :
             {"CaptionScore", "CaptionAccuracy", "CaptionTimeToKill", "CaptionTargetsHit"})
            ExpectTextDrawn(*result, caption);
    }
    engine::Window::Current()->SetSize(1280, 720);
}

// Sharing a result on the desktop: the share panel shows the text and the picture's path over
// the result screen.
TEST_F(MenuScreenshotsTest, SharingAResultShowsTheSharePanel) {
    ASSERT_NO_FATAL_FAILURE(OpenTitle());
    ASSERT_NO_FATAL_FAILURE(OpenTraining());
    ASSERT_NO_FATAL_FAILURE(OpenResult());
    RMCoreUtils::InstallDesktopBridge();
    com::brisel::rivenmarks::RivenmarksNativeShare::Instance()->ShareScreenShot(
        "", "I scored 1250 on " + task->TaskName(), GameConsts::GAME_INFO_URL());
    harness->StepSeconds(0.6f);
    ASSERT_TRUE(engine::NativeAlert::Top());
    EXPECT_NE(engine::NativeAlert::Top()->message.find("screencapture.jpg"), std::string::npos);
    ASSERT_TRUE(Shoot("share-panel"));
}

}  // namespace
