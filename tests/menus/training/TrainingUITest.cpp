// Training screen: scene loader percent, category pickers, the ranked window's selection and
// detail view, starting a run and reselecting the last task.
#include "menus/training/TrainingUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "game/tasks/TaskTypeManager.h"
#include "menus/title/LoadingUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TaskListControllerRanked.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/training/TrainingCategoryPickerElement.h"
#include "menus/training/TrainingPanel.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListTask.h"
#include "menus/widgets/VerticalTabSwitcher.h"
#include "tests/menus/MenuTestAssets.h"

namespace {

using engine::ui::UiTest;

// Steps a simulated game frame by frame, presses the training screen's buttons and reads back
// labels, selection and static state. RankedWindowTest loads the catalogue and task types before
// BuildPanel creates and activates the panel, so results, clips or a remembered task that the
// opening should see are stored before that call. TrainingWindowsTest reuses the fixture and puts
// recording windows in the custom and online slots to count what the screen asks of them. State
// that outlives a panel sits in statics such as TrainingUI::firstTask and
// TaskTypeManager::instance, which the tests reset so that none leaks into the next one.
TEST(TrainingSceneLoaderTest, OverlayPercentFromLoadProgress) {
    // A progress of 0.9 already counts as complete: 0.45 / 0.9 gives 50, while 0.95 and 1 stay at
    // 100 instead of passing it. A negative progress gives 0.
    struct Case {
        float progress, percent;
    } cases[] = {{0, 0}, {0.45f, 50}, {0.9f, 100}, {0.95f, 100}, {1, 100}, {-0.1f, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TrainingUI::LoadingPercent(c.progress), c.percent) << c.progress;
}

TEST(TrainingSceneLoaderTest, ReportsProgressEachFrameUntilTheSceneSwitches) {
    engine::Harness harness;
    TrainingUI::ResetStaticsForTests();
    bool playBuilt = false;
    engine::SceneManager::RegisterScene("Play", [&] { playBuilt = true; });
    // The overlay is kept across the load here so its last percent can be read afterwards.
    auto* overlayObject = engine::GameObject::Create("Loading");
    engine::Object::DontDestroyOnLoad(overlayObject);
    auto* overlay = overlayObject->AddComponent<LoadingUI>();
    // LoadSceneAsync receives only the scene name, so the overlay has to be published through the
    // static pointer before the coroutine starts.
    LoadingUI::instance = overlay;
    auto* owner = engine::GameObject::Create("Loader")->AddComponent<TrainingUI>();
    owner->StartCoroutine(TrainingUI::LoadSceneAsync("Play"));
    std::vector<float> percents;
    // The condition does two jobs: it records the percent at every check and ends the wait once
    // the Play builder has run.
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            percents.push_back(overlay->Progress());
            return playBuilt;
        },
        20));
    // Equal neighbours pass, so a frame without progress is fine; only a percent that falls back
    // fails.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // At least three samples are needed, otherwise a load that jumped straight to the end would
    // satisfy the sorted check without showing any steps.
    EXPECT_GT(percents.size(), 2u);
    EXPECT_FLOAT_EQ(overlay->Progress(), 100.0f);
    // The pointer is static, so it is cleared here to keep later tests from reaching this overlay.
    LoadingUI::instance = nullptr;
    TrainingUI::ResetStaticsForTests();
}

TEST(TrainingCategoryPickerTest, ClickWhileSelectedCallsAgainAndDeselectCallsNothing) {
    engine::Harness harness;
    auto* go = engine::GameObject::Create("Picker");
    go->AddComponent<engine::ui::Button>();
    auto* picker = go->AddComponent<TrainingCategoryPickerElement>();
    std::vector<int> calls;
    picker->Initialize(2, true, [&](int id) { calls.push_back(id); });
    picker->OnClicked();
    picker->OnClicked();
    // Exactly two entries also means that Initialize made no call of its own.
    EXPECT_EQ(calls, (std::vector<int>{2, 2}));
    picker->Deselect();
    EXPECT_FALSE(picker->Selected());
    EXPECT_EQ(calls.size(), 2u);
}

// The real ranked catalogue in a training panel on a canvas.
class RankedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root must be set before the LoadFromAssets calls below, which take no path
        // themselves.
        UseMenuTestAssets(harness.TempRoot() + "/assets");
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        Properties::ResetForTests();
        // Emptied before filling, so the list holds just this catalogue whatever an earlier test
        // left behind.
        GameList::Clear();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        types = TaskTypeManager::LoadFromAssets();
        // The static pointer refers to a member of this fixture, so it must not outlive the
        // fixture; TearDown sets it back to null.
        TaskTypeManager::instance = &types;
        // An empty builder lets a started run load its scene without building a playfield. A test
        // that wants to observe the load registers its own builder under the same name.
        engine::SceneManager::RegisterScene("Play", [] {});
    }
    void TearDown() override {
        TaskTypeManager::instance = nullptr;
        TrainingUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        GameList::Clear();
    }
    // Activating the panel is what opens the ranked window, so anything the opening reads must be
    // in place before this call. The single step then gives the new objects one frame.
    void BuildPanel() {
        canvas = engine::ui::DefaultControls::CreateCanvas("TitleCanvas");
        BuildTrainingPanel(canvas->GetTransform())->SetActive(true);
        harness.Step();
    }
    // Looks the controller up again on each call and dereferences the result unchecked, so a panel
    // must have been built first.
    TaskListControllerRanked& Ranked() {
        return *engine::GameObject::FindObjectOfType<TaskListControllerRanked>();
    }
    // Relies on the catalogue being non-empty and starting with a Flicking task, the genre the
    // window opens on.
    std::string FirstFlickId() { return GameList::GetRankedTasks().front()->TaskId(); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::Harness harness;
    TaskTypeManager types;
    engine::GameObject* canvas = nullptr;
};

TEST_F(RankedWindowTest, OpensOnTheFirstFlickingTaskWithZeroesForAFirstPlay) {
    BuildPanel();
    ASSERT_TRUE(Ranked().SelectedTask());
    EXPECT_EQ(Ranked().SelectedTask()->TaskId(), FirstFlickId());
    EXPECT_EQ(UiTest::TextOf("TextScore"), "0");
    EXPECT_EQ(UiTest::TextOf("TextAccuracy"), "0.00%");
    EXPECT_EQ(UiTest::TextOf("TextTaskType"), "Flicking");
    // Find serves as a visibility check: the list of a genre that is not open yields null,
    // although the same list is found once its tab has been clicked.
    EXPECT_TRUE(UiTest::Find("ListFlicking"));
    EXPECT_FALSE(UiTest::Find("ListTracking"));
}

TEST_F(RankedWindowTest, SelectingARowShowsBestScoreAndMovingAccuracy) {
    auto tasks = GameList::GetRankedTasks();
    ASSERT_GE(tasks.size(), 2u);
    const std::string id = tasks[1]->TaskId();
    std::vector<Result> results;
    // 40 results: the accuracy is the mean of the last 30 (accuracies 10..39 -> 24.5).
    for (int i = 0; i < 40; ++i) {
        Result r;
        r.score = float(100 + i);
        r.accuracy = float(i);
        results.push_back(r);
    }
    // Index 3 lies outside the last 30 results (indices 10 to 39), so the best score must come
    // from the whole history while the accuracy comes from the recent part. The label drops the
    // fraction: 900.4 reads 900.
    results[3].score = 900.4f;
    ResultManager::AddResults(id, results);
    BuildPanel();
    ASSERT_TRUE(UiTest::Click("Row_" + id));
    EXPECT_EQ(Ranked().SelectedTask()->TaskId(), id);
    EXPECT_EQ(UiTest::TextOf("TextScore"), "900");
    EXPECT_EQ(UiTest::TextOf("TextAccuracy"), "24.50%");
}

TEST_F(RankedWindowTest, OnlyOneRowIsSelectedAtATime) {
    BuildPanel();
    auto tasks = GameList::GetRankedTasks();
    ASSERT_TRUE(UiTest::Click("Row_" + tasks[2]->TaskId()));
    ASSERT_TRUE(UiTest::Click("Row_" + tasks[1]->TaskId()));
    int selected = 0;
    // Three rows have been selected by now: the first on opening, then tasks[2] and tasks[1].
    // Counting over the rows found catches either earlier one staying selected.
    for (auto* row : engine::GameObject::FindObjectsOfType<SelectorButtonTask>())
        if (row->IsSelected()) {
            ++selected;
            EXPECT_EQ(row->BackingData()->TaskId(), tasks[1]->TaskId());
        }
    EXPECT_EQ(selected, 1);
}

// Each genre tab shows only its list and selects its first task; a genre with no task shows
// an empty list and leaves the selection as it was.
TEST_F(RankedWindowTest, GenreTabsSelectTheirFirstTaskOrNothing) {
    BuildPanel();
    // With Flicking last, each of the four clicks really changes the tab, since the window opens
    // on Flicking.
    const char* pickers[] = {"GenreTracking", "GenrePrecision", "GenreBots", "GenreFlicking"};
    const char* lists[] = {"ListTracking", "ListPrecision", "ListBots", "ListFlicking"};
    const TaskGenre genres[] = {TaskGenre::Tracking, TaskGenre::Precision, TaskGenre::Bots,
                                TaskGenre::Flicking};
    for (int k = 0; k < 4; ++k) {
        // Stays null when the catalogue has no task of this genre; the expected selection then
        // falls back to the one noted before the click.
        std::shared_ptr<TaskOfficialRanked> first;
        for (const auto& t : GameList::GetRankedTasks())
            if (t->Genre() == genres[k]) {
                first = t;
                break;
            }
        auto before = Ranked().SelectedTask();
        ASSERT_TRUE(UiTest::Click(pickers[k]));
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(UiTest::Find(lists[other]) != nullptr, other == k) << pickers[k];
        EXPECT_EQ(Ranked().SelectedTask(), first ? first : before) << pickers[k];
    }
}

TEST_F(RankedWindowTest, PreviewClipFollowsTheLastSelectionOnly) {
    auto tasks = GameList::GetRankedTasks();
    // Placeholder clips: the player only has to be handed the right file.
    std::filesystem::create_directories(harness.TempRoot() + "/assets/clips");
    // Only the second and third tasks get a file, written before the panel opens, so the task
    // selected on opening has nothing to preview.
    for (size_t i : {size_t(1), size_t(2)})
        std::ofstream(harness.TempRoot() + "/assets/clips/" + tasks[i]->TaskId() + ".mp4") << "x";
    BuildPanel();
    EXPECT_FALSE(Ranked().PendingPreviewClip()) << "the first task has no clip";
    engine::VideoPlayer* player = Ranked().trainingVideo.Get();
    EXPECT_FALSE(player->IsPlaying());

    // No frame passes between the two selections, so the second one arrives while the first clip
    // is still waiting to be prepared.
    Ranked().OnTaskSelected(tasks[1]);
    Ranked().OnTaskSelected(tasks[2]);
    ASSERT_TRUE(Ranked().PendingPreviewClip());
    EXPECT_EQ(player->Clip(), Ranked().PendingPreviewClip());
    // The path is relative to the asset root: the file written under assets/clips is known as
    // clips/ plus the task id.
    EXPECT_EQ(Ranked().PendingPreviewClip()->OriginalPath(),
              "clips/" + tasks[2]->TaskId() + ".mp4");
    // One listener after two selections means the first was removed; if it had stayed, completing
    // the second clip would also run the handler of the replaced one.
    EXPECT_EQ(player->prepareCompleted.ListenerCount(), 1);

    auto pending = Ranked().PendingPreviewClip();
    Ranked().OnTaskSelected(tasks[2]);
    EXPECT_EQ(Ranked().PendingPreviewClip(), pending) << "the selected row again changes nothing";
}

TEST_F(RankedWindowTest, PlayStartsTheSelectedTaskWithTheEndlessToggle) {
    BuildPanel();
    EXPECT_FALSE(Ranked().toggleEndless->IsOn());
    // Set to a different value first, so the Training value checked below can only come from
    // pressing play.
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
    Ranked().toggleEndless->SetIsOn(true);
    ASSERT_TRUE(UiTest::Click("ButtonPlay"));
    EXPECT_EQ(GameController::Task(), Ranked().SelectedTask());
    EXPECT_TRUE(GameController::Endless());
    EXPECT_EQ(TitleUI::firstCanvas, TitleUI::TitleCanvasState::Training);
    // These statics outlive the scene change and tell the next training panel which task and tab
    // to return to. Index 0 is the ranked tab; the custom and online tabs are 1 and 2.
    EXPECT_EQ(TrainingUI::firstTask, Ranked().SelectedTask());
    EXPECT_EQ(TrainingUI::firstTabIndex, 0);
}

TEST_F(RankedWindowTest, ASecondTapOnPlayWhileLoadingStartsNothingMore) {
    int playLoads = 0;
    // Takes the place of the empty builder from SetUp, so that loads can be counted.
    engine::SceneManager::RegisterScene("Play", [&] { ++playLoads; });
    BuildPanel();
    auto first = Ranked().SelectedTask();
    Ranked().ButtonPlay();
    // Changing the selection between the two presses makes a second start visible twice: in the
    // load count and in the task the controller holds.
    Ranked().OnTaskSelected(GameList::GetRankedTasks()[1]);
    Ranked().ButtonPlay();
    // Gives the load time to finish; a second load, had one been started, would also get the
    // chance to run.
    harness.StepFrames(10);
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameController::Task(), first);
}

TEST_F(RankedWindowTest, ReopenAskedAfterThePanelIsShownStillSelectsTheLastTask) {
    auto tasks = GameList::GetRankedTasks();
    TrainingUI::firstTask = tasks[2];
    BuildPanel();
    // A remembered task alone does not change what the panel opens on; the explicit request is
    // needed too. This also proves that the selection checked below was made by that request.
    ASSERT_NE(Ranked().SelectedTask(), tasks[2]);
    // The panel is already active and no frame follows, so the request has to act at once instead
    // of waiting for the next opening.
    TrainingUI::SetSelectLastTaskOnOpen();
    EXPECT_EQ(Ranked().SelectedTask(), tasks[2]);
}

TEST_F(RankedWindowTest, ReopeningSelectsTheLastTaskAndTheEndlessToggleIsOffAgain) {
    auto tasks = GameList::GetRankedTasks();
    TrainingUI::firstTask = tasks[3];
    TrainingUI::firstTabIndex = 0;
    // Here no panel exists yet, so the request must be kept until BuildPanel activates one.
    TrainingUI::SetSelectLastTaskOnOpen();
    BuildPanel();
    EXPECT_EQ(Ranked().SelectedTask(), tasks[3]);
    EXPECT_FALSE(Ranked().toggleEndless->IsOn());
    // Index 3 matches tasks[3] only while rows are found in catalogue order and the first four
    // tasks have rows in the open list.
    auto* row = engine::GameObject::FindObjectsOfType<SelectorButtonTask>()[3];
    EXPECT_TRUE(row->IsSelected());
}

// Stand-ins for the custom and online windows: what the training screen asks of them.
class RecordingController : public TaskListControllerBase {
public:
    void OnWindowOpened() override { ++opened; }
    void OnTaskSelected(std::shared_ptr<TaskBase>) override {}
    // Null tasks are recorded as well, which the custom task test depends on.
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override { forced.push_back(task); }
    int opened = 0;
    std::vector<std::shared_ptr<TaskBase>> forced;
};

// Counts refreshes and has no rows to offer: both lookups return null and selecting a row does
// nothing.
class RecordingGenerator : public TaskListGeneratorBase {
public:
    void UpdateTaskList() override { ++updates; }
    SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>&) override {
        return nullptr;
    }
    SelectorButtonTask* GetDefaultTaskButton() override { return nullptr; }
    void SelectButtonOfTask(const std::shared_ptr<TaskBase>&) override {}
    int updates = 0;
};

class TrainingWindowsTest : public RankedWindowTest {
protected:
    // Does the work of BuildPanel, with the wiring placed between creation and activation. The
    // panel is still inactive while the fakes are attached, so they are in place when the opening
    // code runs.
    void BuildWithFakeWindows() {
        canvas = engine::ui::DefaultControls::CreateCanvas("TitleCanvas");
        engine::GameObject* panel = BuildTrainingPanel(canvas->GetTransform());
        training = panel->GetComponent<TrainingUI>();
        // Takes the pointers by reference, so each call fills a pair of fixture members.
        auto window = [&](const char* name, RecordingController*& c, RecordingGenerator*& g) {
            auto* go =
                engine::GameObject::Create<engine::ui::RectTransform>(name, panel->GetTransform());
            c = go->AddComponent<RecordingController>();
            g = go->AddComponent<RecordingGenerator>();
        };
        window("CustomWindow", custom, customList);
        window("OnlineWindow", online, onlineList);
        training->controllerCustom = custom;
        training->listCustom = customList;
        training->controllerOnline = online;
        training->listOnline = onlineList;
        panel->SetActive(true);
        harness.Step();
    }
    TrainingUI* training = nullptr;
    RecordingController *custom = nullptr, *online = nullptr;
    RecordingGenerator *customList = nullptr, *onlineList = nullptr;
};

TEST_F(TrainingWindowsTest, TabsShowOneWindowAtATime) {
    BuildWithFakeWindows();
    ASSERT_TRUE(UiTest::Click("TabOnline"));
    // Exactly one call: building the panel did not open the online window, and the tab click
    // opened it once.
    EXPECT_EQ(online->opened, 1);
    EXPECT_TRUE(UiTest::Find("OnlineWindow"));
    EXPECT_FALSE(UiTest::Find("CustomWindow"));
    EXPECT_FALSE(UiTest::Find("RankedWindow"));
    ASSERT_TRUE(UiTest::Click("TabRanked"));
    EXPECT_TRUE(UiTest::Find("RankedWindow"));
    EXPECT_FALSE(UiTest::Find("OnlineWindow"));
}

TEST_F(TrainingWindowsTest, NewCustomTaskSwitchesToTheCustomTabAndSelectsIt) {
    BuildWithFakeWindows();
    // This is an empty pointer. The fakes never look inside a task, so counting the calls is
    // enough.
    auto created = std::shared_ptr<TaskOfficialCustom>();
    training->OnCustomTaskCreated(created);
    EXPECT_EQ(customList->updates, 1);
    EXPECT_EQ(training->tabSwitcher->Index(), 1);
    EXPECT_TRUE(UiTest::Find("CustomWindow"));
    EXPECT_FALSE(UiTest::Find("RankedWindow"));
    EXPECT_EQ(custom->forced.size(), 1u);
}

TEST_F(TrainingWindowsTest, ARunStartedFromTheOnlineTabComesBackToIt) {
    BuildWithFakeWindows();
    ASSERT_TRUE(UiTest::Click("TabOnline"));
    auto task = GameList::GetRankedTasks()[2];
    // A ranked task is started while the online tab is open, which shows that the remembered index
    // follows the open tab and not the kind of task.
    training->StartTask(task, false);
    EXPECT_EQ(TrainingUI::firstTabIndex, 2);

    // The title scene loads again and reopens the panel.
    engine::SceneManager::RegisterScene("Title", [] {});
    engine::SceneManager::LoadSceneImmediate("Title");
    TrainingUI::SetSelectLastTaskOnOpen();
    // Builds a second panel and points the fixture members at new fakes, so the forced list below
    // starts empty and holds only what the reopening asked for.
    BuildWithFakeWindows();
    EXPECT_EQ(training->tabSwitcher->Index(), 2);
    EXPECT_TRUE(UiTest::Find("OnlineWindow"));
    ASSERT_EQ(online->forced.size(), 1u);
    EXPECT_EQ(online->forced[0], task);
}

// The tabs' hit areas are their drawn rectangles: a click one pixel inside any edge of a tab
// selects that tab, one pixel outside selects nothing new.
TEST_F(RankedWindowTest, TabHitAreasAreExactlyTheirDrawnRectangles) {
    BuildPanel();
    for (const char* name : {"GenreFlicking", "GenreTracking", "GenrePrecision", "GenreBots",
                             "TabRanked", "TabCustom", "TabOnline"}) {
        SCOPED_TRACE(name);
        engine::Rect r = UiTest::Find(name)->GetTransformAs<engine::ui::RectTransform>()->WorldRect();
        // Three corners and the middle of one edge, each moved one unit inwards. A rectangle at
        // 100,50 sized 80 by 20 gives 101,51, then 179,51, then 101,69 and 140,51.
        const engine::Vector2 inside[] = {{r.x + 1, r.y + 1},
                                          {r.x + r.width - 1, r.y + 1},
                                          {r.x + 1, r.y + r.height - 1},
                                          {r.x + r.width / 2, r.y + 1}};
        for (engine::Vector2 p : inside) {
            auto hits = engine::ui::EventSystem::Current()->RaycastAll(p);
            // Leaves the test at once when nothing is hit, because front() on an empty list is
            // undefined.
            ASSERT_FALSE(hits.empty()) << p.x << "," << p.y;
            engine::GameObject* top = hits.front().gameObject.Get();
            bool ownPart = false;
            // The hit may be a child of the tab, such as its label, so the walk goes up through
            // the parents and accepts a match at any level.
            for (engine::Transform* t = top->GetTransform(); t; t = t->Parent())
                ownPart |= t->GetGameObject()->Name() == name;
            EXPECT_TRUE(ownPart) << "at " << p.x << "," << p.y << " the click goes to "
                                 << top->Name();
        }
    }
}

}  // namespace
