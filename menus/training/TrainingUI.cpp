// TrainingUI: building the windows, reselecting the last task and starting a run.
#include "menus/training/TrainingUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/play/GameController.h"
#include "game/tasks/TaskBase.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "menus/title/LoadingUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TaskListControllerBase.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/widgets/VerticalTabSwitcher.h"

// Runs the training screen: it collects the ranked, custom and online windows, switches between
// them through the tab bar and starts runs. The windows are collected once, on the first enable,
// so controllers and lists must be set before that. Static fields carry the last task and tab
// across a scene change: StartTask stores them, and ReselectLastTask reads them back when
// openLastTask is set.
engine::Ref<TrainingUI> TrainingUI::instance;
int TrainingUI::firstTabIndex = 0;
std::shared_ptr<TaskBase> TrainingUI::firstTask;
bool TrainingUI::openLastTask = false;
std::function<void()> TrainingUI::onClearPlaylist;
std::function<void(std::shared_ptr<TaskBase>,
                   std::function<void(std::shared_ptr<TaskOfficialCustom>)>)>
    TrainingUI::openCustomTaskEditor;
std::function<void(TaskListControllerBase&)> TrainingUI::openOnlineUploadWindow;

TrainingUI::TrainingUI() {
    // The screen constructed last becomes the one that SetSelectLastTaskOnOpen reaches.
    instance = this;
}

TrainingUI::~TrainingUI() = default;

void TrainingUI::ResetStaticsForTests() {
    instance.Reset();
    firstTabIndex = 0;
    firstTask.reset();
    openLastTask = false;
    onClearPlaylist = nullptr;
    openCustomTaskEditor = nullptr;
    openOnlineUploadWindow = nullptr;
}

void TrainingUI::OnEnable() {
    if (built) return;
    built = true;
    BuildWindows();
    if (openLastTask) ReselectLastTask();
}

void TrainingUI::SetSelectLastTaskOnOpen() {
    // The flag serves a screen that is not built yet, which reads it in OnEnable; one already
    // built is past that point and is told directly.
    openLastTask = true;
    if (TrainingUI* training = instance.Get(); training && training->built)
        training->ReselectLastTask();
}

void TrainingUI::BuildWindows() {
    // The order gives the tab indices: ranked 0, custom 1, online 2.
    taskListWindows.AddWindow(controllerRanked.Get(), listRanked.Get());
    taskListWindows.AddWindow(controllerCustom.Get(), listCustom.Get());
    taskListWindows.AddWindow(controllerOnline.Get(), listOnline.Get());
    if (VerticalTabSwitcher* tabs = tabSwitcher.Get())
        tabs->Initialize(
            taskListWindows.Count(), [this](int i) { taskListWindows.SetVisible(i); }, 0);
    else
        taskListWindows.SetVisible(0);
}

void TrainingUI::ReselectLastTask() {
    if (VerticalTabSwitcher* tabs = tabSwitcher.Get())
        tabs->Select(firstTabIndex);
    else
        taskListWindows.SetVisible(firstTabIndex);
    // Comes after the tab change, so the task is selected in a window that is already the current
    // one. Without a controller at that index, only the tab changes.
    if (TaskListControllerBase* c = taskListWindows.GetController(firstTabIndex))
        c->ForceSelectTask(firstTask);
}

void TrainingUI::StartTask(std::shared_ptr<TaskBase> task, bool endless) {
    // A second tap while "Play" is loading would start a second load of it.
    if (!task || startingTask) return;
    startingTask = true;
    GameController::SetGameInfo(task, std::nullopt, endless);
    if (onClearPlaylist) onClearPlaylist();
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::Training;
    // `task` is empty after this move, so SetGameInfo has to be given it earlier.
    firstTask = std::move(task);
    firstTabIndex = tabSwitcher ? tabSwitcher->Index() : 0;
    StartCoroutine(LoadSceneAsync("Play"));
}

void TrainingUI::OnCustomTaskCreated(std::shared_ptr<TaskOfficialCustom> createdTask) {
    // Updated before the selection below, so the list has had the chance to take in the new task.
    if (TaskListGeneratorBase* list = listCustom.Get()) list->UpdateTaskList();
    int index = taskListWindows.GetIndex(controllerCustom.Get());
    if (VerticalTabSwitcher* tabs = tabSwitcher.Get()) tabs->Select(index);
    if (TaskListControllerBase* c = controllerCustom.Get()) c->ForceSelectTask(createdTask);
}

void TrainingUI::OpenUploadWindow() {
    int index = taskListWindows.GetIndex(controllerOnline.Get());
    // Before the online window is built, its tab still shows (empty).
    if (index < 0) index = OnlineTabIndex;
    if (VerticalTabSwitcher* tabs = tabSwitcher.Get()) tabs->Select(index);
    if (TaskListControllerBase* online = controllerOnline.Get())
        if (openOnlineUploadWindow) openOnlineUploadWindow(*online);
}

// Treats a progress of 0.9 as fully loaded and returns 0 to 100: 0.45 gives 50, and 0.9 or more
// gives 100.
float TrainingUI::LoadingPercent(float loadProgress) {
    return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f) * 100.0f;
}

engine::Coroutine TrainingUI::LoadSceneAsync(std::string sceneName) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (LoadingUI* overlay = LoadingUI::instance.Get())
        overlay->OpenWindow(LoadingUI::State::LoadingScene);
    while (!op->IsDone()) {
        // Looked up again each frame, because the overlay may be gone after a wait; loading goes
        // on without it.
        if (LoadingUI* overlay = LoadingUI::instance.Get())
            overlay->SetProgress(LoadingPercent(op->Progress()));
        co_await engine::WaitForNextFrame{};
    }
}
