// TaskListControllerCustom: the custom tab's detail side: best score, accuracy, description,
// and playing, sharing, deleting, copying and importing tasks.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "menus/training/TaskListControllerBase.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui
class CustomSharePanel;
class ScrollTextField;
class TaskListGeneratorCustom;
class TaskOfficialCustom;

class TaskListControllerCustom : public TaskListControllerBase {
public:
    static constexpr int AccuracyMovingRange = 30;

    // Editor-set.
    engine::Ref<CustomSharePanel> sharePanel;
    engine::Ref<engine::ui::Text> textScore;
    engine::Ref<engine::ui::Text> textAccuracy;
    engine::Ref<ScrollTextField> textDescription;
    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonShare;
    engine::Ref<engine::ui::Button> buttonDelete;
    engine::Ref<engine::ui::Button> buttonEdit;
    engine::Prefab importButtonTemplate;
    engine::Ref<engine::ui::Toggle> toggleEndless;

    // The first time only: builds the rows and selects the first task.
    void OnWindowOpened() override;
    // Ignores none, the task already selected and tasks that are not custom tasks.
    void OnTaskSelected(std::shared_ptr<TaskBase> newTask) override;
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override;

    void OnSelectedTaskChanged() { UpdateDescription(); }
    void ButtonPlay();
    void ButtonShare();
    // Asks first; "Yes" deletes the task and its file and selects the first task left.
    void ButtonDelete();
    void ButtonCopyAndEdit();
    void OnImportPressed();
    // Rebuilds the rows and selects the new task.
    void OnNewTaskCreated(std::shared_ptr<TaskOfficialCustom> newTask);

    const std::shared_ptr<TaskOfficialCustom>& SelectedTask() const { return selectedTask; }
    TaskListGeneratorCustom* CustomGenerator();

    // Binds the controls, adds the import button and switches the endless toggle off (scene
    // builders call it once the fields are set).
    void Wire();

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    void UpdateDescription();

    bool initialized = false;
    bool wired = false;
    std::shared_ptr<TaskOfficialCustom> selectedTask;
};
