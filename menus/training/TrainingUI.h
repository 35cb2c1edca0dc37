// TrainingUI: the training panel of the title screen: its task-list windows and starting a run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "menus/training/TaskListWindowCollection.h"

class TaskBase;
class TaskOfficialCustom;
class TaskListControllerBase;
class TaskListGeneratorBase;
class VerticalTabSwitcher;

class TrainingUI : public engine::Component {
public:
    // ---- process-wide: what to reselect when the title screen comes back after a run ----
    static engine::Ref<TrainingUI> instance;
    static int firstTabIndex;
    static std::shared_ptr<TaskBase> firstTask;
    static bool openLastTask;

    // Installed by the playlist player: back to single-task mode before a run starts.
    static std::function<void()> onClearPlaylist;
    // Installed by the custom-task editor: open it on a task; the callback gets the new task.
    static std::function<void(std::shared_ptr<TaskBase>,
                              std::function<void(std::shared_ptr<TaskOfficialCustom>)>)>
        openCustomTaskEditor;
    // Installed by the online window: opens its upload category on the online controller.
    static std::function<void(TaskListControllerBase&)> openOnlineUploadWindow;

    // The tab of the online window (ranked 0, custom 1, online 2).
    static constexpr int OnlineTabIndex = 2;

    // Editor-set; a window left null is not built in this scene.
    engine::Ref<VerticalTabSwitcher> tabSwitcher;
    engine::Ref<TaskListControllerBase> controllerRanked;
    engine::Ref<TaskListGeneratorBase> listRanked;
    engine::Ref<TaskListControllerBase> controllerCustom;
    engine::Ref<TaskListGeneratorBase> listCustom;
    engine::Ref<TaskListControllerBase> controllerOnline;
    engine::Ref<TaskListGeneratorBase> listOnline;

    TrainingUI();
    ~TrainingUI() override;

    // Hands the task to the play scene, remembers it for the way back and loads "Play".
    // Ignored while a task is already being started.
    void StartTask(std::shared_ptr<TaskBase> task, bool endless);
    // A custom task was made: rebuilds the custom list, shows its tab and selects the task.
    void OnCustomTaskCreated(std::shared_ptr<TaskOfficialCustom> createdTask);
    // Shows the online window, then its upload category.
    void OpenUploadWindow();
    // Sets openLastTask; when the training screen has already built its windows (the title
    // screen may show the panel before it asks), the last task is reselected at once.
    static void SetSelectLastTaskOnOpen();

    // The scene loader: one resumption per frame until the load is done, with the title
    // screen's loading overlay (when there is one) showing the progress.
    static engine::Coroutine LoadSceneAsync(std::string sceneName);
    // Overlay percent for an asynchronous load's progress (which stops at 0.9 until the switch).
    static float LoadingPercent(float loadProgress);

    TaskListWindowCollection& Windows() { return taskListWindows; }
    static void ResetStaticsForTests();

protected:
    void OnEnable() override;

private:
    void BuildWindows();
    void ReselectLastTask();

    TaskListWindowCollection taskListWindows;
    bool built = false;
    bool startingTask = false;
};
