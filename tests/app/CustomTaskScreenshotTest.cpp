// The custom tab with three tasks and the custom-task editor, in the game's window at 1280x720
// and 1920x1080, saved as PNGs (/tmp/screen-custom-*.png) and checked for their texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameBoot.h"
#include "content/customtasks/CustomParameterUI.h"
#include "content/customtasks/CustomTaskRecords.h"
#include "content/customtasks/TaskListControllerCustom.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "menus/result/ResultUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"

namespace {

namespace fs = std::filesystem;
using engine::ui::UiTest;

// Boots the whole game in a window of each parameter size and drives it by clicks on named
// controls, checking the texts shown and saving a picture of two screens. SetUp clears the statics
// of earlier games, then starts the harness, null audio and the window. The test adds its custom
// tasks and results before the Title scene loads, so that the menus find them already in the
// lists. Shoot draws one more frame before it saves, so a picture shows the state after the last
// click. TearDown clears the statics again and closes the window before the harness.
class CustomTaskScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that the environment already names. The variables have to be
        // set before the desktop starts, because SDL reads them when it opens its video and audio.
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
        // A skip here leaves out the test body, but TearDown still runs, so it must cope with a
        // desktop that did not initialize.
        std::string why;
        if (!desktop->Initialize(&why)) GTEST_SKIP() << "no offscreen window: " << why;
        engine::Window::Current()->SetSize(GetParam().first, GetParam().second);
    }
    void TearDown() override {
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        ResultHandOver::ResetForTests();
        GameHooks::ResetForTests();
        desktop.reset();
        harness.reset();
    }

    std::string Suffix() const {
        return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    }
    bool Shoot(const std::string& name) {
        harness->Step();
        fs::path path = fs::path(harness->TempRoot()) / (name + ".png");
        if (!engine::ScreenCapture::SaveLastFrame(path.string())) return false;
        // The copy's error is collected and ignored: a /tmp that cannot be written does not fail
        // the shot, which is judged by the file in the harness's own folder.
        std::error_code ec;
        fs::copy_file(path, "/tmp/screen-" + name + "-" + Suffix() + ".png",
                      fs::copy_options::overwrite_existing, ec);
        // Loading the PNG back shows that it decodes and is as wide as the window asked for; the
        // height is not compared.
        auto shot = engine::Texture2D::LoadFromFile(path.string());
        return shot && shot->Width() == GetParam().first;
    }

    // Declared before the desktop, so that it is also destroyed after it when the members go by
    // themselves.
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::DesktopApp> desktop;
};

TEST_P(CustomTaskScreenshotTest, CustomTabWithThreeTasksAndTheEditor) {
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    struct Made {
        const char* name;
        const char* description;
        const char* base;
    };
    const Made made[] = {
        {"Tiny reflex", "Small targets, far away. Slow and steady.", "Reflex"},
        {"Wide grid", "A wider grid of targets: turn your whole arm.", "Grids"},
        {"Strafe marathon", "Longer turns and a faster target.", "Strafe360"},
    };
    for (const Made& m : made) {
        // Each custom task takes the parameters of its official base unchanged; just the name and
        // description are its own.
        auto controller = GameList::GetOfficialTaskController(m.base);
        ASSERT_TRUE(controller) << m.base;
        ASSERT_TRUE(GameList::AddCustomTask(CustomTaskRecords::Create(
            m.name, m.description, m.base, controller->GetGameParameters().SerializeParameters())));
    }
    auto first = GameList::GetCustomTasks().front();
    // The second result has both the higher and the later score, so the tab shows 2210. The
    // accuracy is the mean: (72.5 + 80.25) / 2 = 76.375, shown as 76.38%.
    std::vector<Result> results(2);
    results[0].score = 1840;
    results[0].accuracy = 72.5f;
    results[1].score = 2210;
    results[1].accuracy = 80.25f;
    ResultManager::AddResults(first->TaskId(), results);

    engine::SceneManager::LoadSceneImmediate("Title");
    harness->StepSeconds(1.5f);
    ASSERT_TRUE(UiTest::Click("ButtonTraining"));
    ASSERT_TRUE(UiTest::Click("TabCustom"));
    harness->StepSeconds(0.5f);
    auto* custom = engine::GameObject::FindObjectOfType<TaskListControllerCustom>();
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->SelectedTask(), first);
    EXPECT_EQ(UiTest::TextOf("CustomWindow/TextScore"), "2210");
    EXPECT_EQ(UiTest::TextOf("CustomWindow/TextAccuracy"), "76.38%");
    // A row's object is named by the task's id, so the three rows are found whatever their order
    // in the list.
    for (const auto& task : GameList::GetCustomTasks())
        EXPECT_EQ(UiTest::TextOf("Row_" + task->TaskId() + "/Name"), task->TaskName());
    ASSERT_TRUE(Shoot("custom-tab"));

    // Copy and edit opens the editor on the selected task's values.
    ASSERT_TRUE(UiTest::Click("ButtonEdit"));
    harness->StepSeconds(0.3f);
    CustomParameterUI* editor = CustomParameterUI::instance.Get();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->ParameterElements().empty());
    EXPECT_EQ(UiTest::TextOf("InputTaskName/Text"), "Tiny reflex");
    ASSERT_TRUE(Shoot("custom-editor"));
}

// The test runs once for each size, with a new fixture, and Suffix keeps the copies in /tmp apart.
INSTANTIATE_TEST_SUITE_P(Sizes, CustomTaskScreenshotTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}));

}  // namespace
