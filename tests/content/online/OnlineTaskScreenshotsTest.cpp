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
#include "tests/content/online/OnlineTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::ui::UiTest;

class OnlineTaskScreenshotsTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        harness = std::make_unique<engine::Harness>();
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        engine::KeyValueStore::ResetForTests();
        OnlineFeatureSearch::ResetForTests();
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        engine::Audio::Initialize(engine::AudioBackend::Null);
        desktop = std::make_unique<engine::DesktopApp>(engine::DesktopAppOptions{});
        std::string why;
        if (!desktop->Initialize(&why)) GTEST_SKIP() << "no offscreen window: " << why;
        engine::Window::Current()->SetSize(GetParam().first, GetParam().second);
    }
    void TearDown() override {
        engine::Http::CancelAll();
        if (server) server->Stop();
        OnlineFeatureSearch::ResetForTests();
        OnlineCacheManager::ResetForTests();
        LoginManager::ResetForTests();
        engine::backend::BackendClient::ForgetAllCredentials();
        engine::KeyValueStore::ResetForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        GameHooks::ResetForTests();
        desktop.reset();
        harness.reset();
    }

    bool StepUntil(const std::function<bool()>& condition) {
        return engine::StepUntilRealTime(*harness, condition, 20);
    }
    void Shoot(const std::string& name) {
        harness->Step();
        const std::string size =
            std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
        fs::path path = fs::path(harness->TempRoot()) / (name + ".png");
        ASSERT_TRUE(engine::ScreenCapture::SaveLastFrame(path.string()));
        std::error_code ec;
        fs::copy_file(path, "/tmp/screen-online-" + name + "-" + size + ".png",
                      fs::copy_options::overwrite_existing, ec);
        auto shot = engine::Texture2D::LoadFromFile(path.string());
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->Width(), GetParam().first);
    }
    static void Type(const std::string& input, const std::string& text) {
        UiTest::Find(input)->GetComponent<engine::ui::InputField>()->SetText(text);
    }

    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::DesktopApp> desktop;
    std::unique_ptr<server::UgcServer> server;
};

TEST_P(OnlineTaskScreenshotsTest, UploadWindowAndSearchWithResults) {
    server = online_test::StartLocalServer(harness->TempRoot() + "/server");
    ASSERT_TRUE(server);
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    struct Made {
        const char* name;
        const char* description;
        const char* base;
    };
    const Made made[] = {
        {"Tiny reflex", "Small targets, far away. Slow and steady wins this one.", "Reflex"},
        {"Wide grid", "A wider grid of targets: turn your whole arm.", "Grids"},
        {"<color=red>Strafe</color> marathon", "Longer turns and a <b>faster</b> target.",
         "Strafe360"},
    };
    for (const Made& m : made) {
        auto controller = GameList::GetOfficialTaskController(m.base);
        ASSERT_TRUE(controller) << m.base;
        ASSERT_TRUE(GameList::AddCustomTask(CustomTaskRecords::Create(
            m.name, m.description, m.base, controller->GetGameParameters().SerializeParameters())));
    }
    engine::SceneManager::LoadSceneImmediate("Title");
    harness->StepSeconds(1.0f);
    ASSERT_TRUE(UiTest::Click("ButtonTraining"));
    ASSERT_TRUE(UiTest::Click("TabOnline"));
    ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
    harness->StepSeconds(0.6f);

    // Each task shared from the upload window; the last one stays chosen, not uploaded yet.
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    auto tasks = GameList::GetCustomTasks();
    for (size_t i = 0; i + 1 < tasks.size(); ++i) {
        ASSERT_TRUE(UiTest::Click("Row_" + tasks[i]->TaskId()));
        ASSERT_TRUE(UiTest::Click("ButtonUpload"));
        ASSERT_TRUE(StepUntil([&] {
            return OnlineCacheManager::IsTaskUploaded(tasks[i]->TaskId()) ||
                   engine::NativeAlert::OpenCount() > 0;
        }));
        ASSERT_EQ(engine::NativeAlert::OpenCount(), 0);
        harness->StepSeconds(0.5f);
    }
    ASSERT_TRUE(UiTest::Click("Row_" + tasks.back()->TaskId()));
    harness->StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(Shoot("upload"));
    ASSERT_TRUE(UiTest::Click("ButtonUpload"));
    ASSERT_TRUE(StepUntil([&] { return OnlineCacheManager::IsTaskUploaded(tasks.back()->TaskId()); }));
    harness->StepSeconds(0.5f);

    // The search, newest first, with the first result selected.
    ASSERT_TRUE(UiTest::Click("CategorySearch"));
    ASSERT_TRUE(UiTest::Click("ButtonSearch"));
    ASSERT_TRUE(StepUntil([] {
        engine::GameObject* list = UiTest::Find("ListSearch/Viewport/Content");
        return list && list->GetTransform()->Children().size() >= 3;
    }));
    harness->StepSeconds(1.0f);
    ASSERT_NO_FATAL_FAILURE(Shoot("search"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnlineTaskScreenshotsTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}));

}  // namespace
