// Screenshots of the training screen's online tab against the stand-in server: the upload
// window with a task chosen, and the search with results and one selected, drawn by the
// OpenGL backend at 1280x720 and 1920x1080 and copied to /tmp/screen-online-*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameBoot.h"
#include "content/customtasks/CustomTaskRecords.h"
#include "content/online/LoginManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureSearch.h"
#include "engine/audio/Audio.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/NativeAlert.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "menus/result/ResultUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"
#include "server/UgcServer.h"
#include "tests/app/GameTestSupport.h"
#include "tests/content/online/OnlineTestSupport.h"

namespace {

using engine::ui::UiTest;

// Drives the real training screen in an offscreen window, once for each size in the test
// parameter, and takes two pictures on the way. The rig owns the window and the harness, so it has
// to be opened before a server can be started in the harness's temporary folder. The test then
// makes custom tasks, signs in, uploads them one after another and searches for them, waiting for
// each answer from the server before the next step.
class OnlineTaskScreenshotsTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        engine::KeyValueStore::ResetForTests();
        OnlineFeatureSearch::ResetForTests();
        std::string why;
        // A machine that cannot open the window skips the test and does not fail it. TearDown
        // still runs after a skip, with no server made.
        if (!rig.OpenWindow(GetParam().first, GetParam().second, why))
            GTEST_SKIP() << "no offscreen window: " << why;
    }
    void TearDown() override {
        // Requests are dropped before the server they were sent to stops.
        engine::Http::CancelAll();
        // Null when SetUp skipped or the test ended before the server was started.
        if (server) server->Stop();
        online_test::ForgetOnlineSession();
        engine::KeyValueStore::ResetForTests();
    }

    bool StepUntil(const std::function<bool()>& condition) {
        return engine::StepUntilRealTime(*rig.harness, condition, 20);
    }
    // An assertion here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Shoot(const std::string& name) {
        auto shot = rig.Shoot("online-" + name);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->Width(), GetParam().first);
    }

    game_test::GameRig rig;
    std::unique_ptr<server::UgcServer> server;
};

TEST_P(OnlineTaskScreenshotsTest, UploadWindowAndSearchWithResults) {
    server = online_test::StartLocalServer(rig.harness->TempRoot() + "/server");
    ASSERT_TRUE(server);
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    struct Made {
        const char* name;
        const char* description;
        const char* base;
    };
    // The third entry carries markup in its name and description, so the pictures also show how
    // such text from a player is drawn.
    const Made made[] = {
        {"Tiny reflex", "Small targets, far away. Slow and steady wins this one.", "Reflex"},
        {"Wide grid", "A wider grid of targets: turn your whole arm.", "Grids"},
        {"<color=red>Strafe</color> marathon", "Longer turns and a <b>faster</b> target.",
         "Strafe360"},
    };
    for (const Made& m : made) {
        auto controller = GameList::GetOfficialTaskController(m.base);
        ASSERT_TRUE(controller) << m.base;
        // Each task takes over the parameters of its base task unchanged; only the name and
        // description are new.
        ASSERT_TRUE(GameList::AddCustomTask(CustomTaskRecords::Create(
            m.name, m.description, m.base, controller->GetGameParameters().SerializeParameters())));
    }
    engine::SceneManager::LoadSceneImmediate("Title");
    rig.harness->StepSeconds(1.0f);
    ASSERT_TRUE(UiTest::Click("ButtonTraining"));
    ASSERT_TRUE(UiTest::Click("TabOnline"));
    ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
    rig.harness->StepSeconds(0.6f);

    // Each task shared from the upload window; the last one stays chosen, not uploaded yet.
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    auto tasks = GameList::GetCustomTasks();
    // Stops one short of the end: with three tasks it uploads 0 and 1 and leaves 2 for the
    // picture. Writing i + 1 < size() also avoids the wrap of size() - 1 on an empty list.
    for (size_t i = 0; i + 1 < tasks.size(); ++i) {
        ASSERT_TRUE(UiTest::Click("Row_" + tasks[i]->TaskId()));
        ASSERT_TRUE(UiTest::Click("ButtonUpload"));
        // An alert ends the wait too, so a failed upload is reported by the check below at once
        // and not after 20 seconds.
        ASSERT_TRUE(StepUntil([&] {
            return OnlineCacheManager::IsTaskUploaded(tasks[i]->TaskId()) ||
                   engine::NativeAlert::OpenCount() > 0;
        }));
        ASSERT_EQ(engine::NativeAlert::OpenCount(), 0);
        rig.harness->StepSeconds(0.5f);
    }
    ASSERT_TRUE(UiTest::Click("Row_" + tasks.back()->TaskId()));
    rig.harness->StepSeconds(0.5f);
    // Taken before the upload button is clicked, while the chosen task can still be uploaded.
    ASSERT_NO_FATAL_FAILURE(Shoot("upload"));
    ASSERT_TRUE(UiTest::Click("ButtonUpload"));
    // The last task must be online before the search, which waits for three rows.
    ASSERT_TRUE(StepUntil([&] { return OnlineCacheManager::IsTaskUploaded(tasks.back()->TaskId()); }));
    rig.harness->StepSeconds(0.5f);

    // The search, newest first, with the first result selected.
    ASSERT_TRUE(UiTest::Click("CategorySearch"));
    ASSERT_TRUE(UiTest::Click("ButtonSearch"));
    // A list that is not there yet counts as not ready, so the wait goes on. Three rows match the
    // three uploaded tasks.
    ASSERT_TRUE(StepUntil([] {
        engine::GameObject* list = UiTest::Find("ListSearch/Viewport/Content");
        return list && list->GetTransform()->Children().size() >= 3;
    }));
    rig.harness->StepSeconds(1.0f);
    ASSERT_NO_FATAL_FAILURE(Shoot("search"));
}

// Runs the whole test twice, and SetUp opens the window at the width and height of the pair.
INSTANTIATE_TEST_SUITE_P(Sizes, OnlineTaskScreenshotsTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}));

}  // namespace
