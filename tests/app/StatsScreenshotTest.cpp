// The statistics panel's replay tab and a replay being watched, in the game's window (SDL
// offscreen driver, OpenGL): a ranked run is recorded first, stored under several names, listed
// and watched. Saved as /tmp/screen-stats-replays-<w>.png and /tmp/screen-replay-watch-<w>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/DesktopApp.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/results/Replays.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/GameList.h"
#include "menus/result/ResultUI.h"
#include "menus/statistics/StatsReplay.h"
#include "menus/statistics/StatsReplayBar.h"
#include "menus/statistics/StatsUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"

namespace {

namespace fs = std::filesystem;
using engine::ui::UiTest;
using State = GameController::GameState;

// Records one ranked run, then shows it in the statistics panel and watches it, once for each
// window width. The run is played with no window open, because a scripted aimer calls the game
// directly; its replay file is then copied under further names so the replay tab has several rows.
// Only after that is the window opened and the title scene loaded, since the pictures need real
// frames. The game keeps its state in statics that outlive a test, so they are reset both before
// and after each one.
class StatsScreenshotTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment; offscreen is chosen only
        // where there is no display.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        harness = std::make_unique<engine::Harness>(engine::Harness::Options{1.0f / 20.0f});
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        engine::Audio::Initialize(engine::AudioBackend::Null);
        app::RegisterAllScenes();
        ASSERT_NE(app::CreateStartupObjects(), nullptr);
        // Set before the run starts: the test later needs the replay metadata that the finished
        // run hands over.
        Properties::instance->enableReplay = true;
        Properties::instance->countDown = 0;
    }
    void TearDown() override {
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        ResultHandOver::ResetForTests();
        GameHooks::ResetForTests();
        // The window goes before the harness, the reverse of the order in which they were made.
        desktop.reset();
        harness.reset();
    }

    // The window comes after the recorded run, which needs no drawing.
    bool OpenWindow() {
        desktop = std::make_unique<engine::DesktopApp>(engine::DesktopAppOptions{});
        std::string why;
        if (!desktop->Initialize(&why)) return false;
        // The multiplication comes first, so integer division keeps the 16:9 height: 1280 * 9 / 16
        // = 720 and 1920 * 9 / 16 = 1080.
        engine::Screen::SetResolution(GetParam(), GetParam() * 9 / 16, false);
        return true;
    }

    // Steps one frame so the picture shows the current state, and returns null if it can't be
    // saved. The copy to /tmp is a convenience: its error is ignored, and the returned texture is
    // loaded from the file in the harness's temp folder.
    std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
        harness->Step();
        std::string file = "screen-" + name + "-" + std::to_string(GetParam()) + ".png";
        fs::path path = fs::path(harness->TempRoot()) / file;
        if (!engine::ScreenCapture::SaveLastFrame(path.string())) return nullptr;
        std::error_code ec;
        fs::copy_file(path, "/tmp/" + file, fs::copy_options::overwrite_existing, ec);
        return engine::Texture2D::LoadFromFile(path.string());
    }

    // A ranked run played to its end by a scripted aimer, recorded.
    void RecordRun(const std::shared_ptr<TaskBase>& task) {
        // The task must be set before the scene loads. The first press and release below only
        // leaves the start overlay; shots count from the Game state on.
        GameController::SetGameInfo(task, std::nullopt, false);
        engine::SceneManager::LoadSceneImmediate("Play");
        harness->Step();
        GameUI::instance->ShootButton(0);
        GameUI::instance->ShootButtonUp(0);
        // The controller disappears when the run's scene is left, which ends the loop. The cap of
        // 2000 frames stops a run that never finishes from hanging the test.
        for (int frame = 0; frame < 2000 && GameController::instance; ++frame) {
            GameController* gc = GameController::instance.Get();
            // Fires on frames 0, 6, 12 and so on, once play has begun, turning the view straight
            // at the first active target beforehand.
            if (gc->CurrentGameState() == State::Game && frame % 6 == 0) {
                auto targets = TargetManager::ActiveTargets();
                MainCamera* cam = MainCamera::instance.Get();
                if (!targets.empty() && cam)
                    cam->container->SetRotation(engine::Quaternion::LookRotation(
                        targets.front()->GetTransform()->Position() -
                        cam->GetTransform()->Position()));
                GameUI::instance->ShootButton(0);
                GameUI::instance->ShootButtonUp(0);
            }
            harness->Step();
        }
    }

    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::DesktopApp> desktop;
};

TEST_P(StatsScreenshotTest, ReplayTabListsReplaysAndAReplayIsWatched) {
    auto ranked = GameList::GetRankedTasks();
    ASSERT_GE(ranked.size(), 4u);
    RecordRun(ranked[0]);
    ASSERT_TRUE(ResultHandOver::replayMetadata.has_value());
    ReplayMetadata recorded = *ResultHandOver::replayMetadata;
    std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(*Replays::GetFileOfReplay(recorded));
    // More replays beside it: other tasks, a favourite, one of a deleted custom task, an old one.
    const char* others[] = {"-%s-2410-8123-f", "-%s-1875-6650", "-loc_gone-990-7025",
                            "-%s-3120-9090-d"};
    for (int i = 0; i < 4; ++i) {
        char tail[96];
        std::snprintf(tail, sizeof tail, others[i], ranked[size_t(i) + 1]->TaskId().c_str());
        // Each copy is dated one more day back (86400 seconds, so 345600 for the fourth), which
        // keeps the names distinct and leaves the recorded file untouched.
        ReplayMetadata m("replay-" + std::to_string(recorded.timeCreated - 86400 * (i + 1)) + tail);
        ASSERT_FALSE(m.IsCorrupted()) << tail;
        engine::Files::WriteAllBytes(*Replays::GetFileOfReplay(m), bytes);
    }

    // Without a window the test is skipped, though the recording checks above have already run.
    if (!OpenWindow()) GTEST_SKIP() << "no offscreen window";
    engine::SceneManager::LoadSceneImmediate("Title");
    harness->StepSeconds(1.0f);
    ASSERT_TRUE(UiTest::Click("ButtonStats"));
    harness->StepSeconds(0.3f);
    ASSERT_TRUE(UiTest::Click("TabReplays"));
    harness->StepSeconds(0.3f);
    ASSERT_TRUE(StatsReplay::instance);
    // The recorded replay plus four copies; the one whose task no longer exists is listed too.
    EXPECT_EQ(StatsReplay::instance->ReplayBars().size(), 5u);
    ASSERT_TRUE(Shoot("stats-replays"));

    StatsReplayBar* row = nullptr;
    // The row is found by its metadata text, so the test doesn't depend on how the list is sorted.
    for (const auto& ref : StatsReplay::instance->ReplayBars())
        if (auto* bar = ref->GetComponent<StatsReplayBar>();
            bar->Metadata().ToString() == recorded.ToString())
            row = bar;
    ASSERT_TRUE(row);
    row->ButtonReplayStart();
    ASSERT_TRUE(harness->StepUntil([] { return GameController::instance.Get() != nullptr; }, 200));
    harness->Step();
    // A watched replay also waits behind the start overlay, so one press is needed before playback
    // begins.
    GameUI::instance->ShootButton(0);
    GameUI::instance->ShootButtonUp(0);
    for (int i = 0; i < 100; ++i) harness->Step(0.25f);  // 25 seconds into the replay
    ASSERT_TRUE(GameController::instance);
    EXPECT_TRUE(GameController::instance->PlaybackStarted());
    ASSERT_TRUE(Shoot("replay-watch"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StatsScreenshotTest, ::testing::Values(1280, 1920));

}  // namespace
