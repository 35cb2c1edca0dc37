// TaskListControllerOnlineUploaded: the manage window: the selected own item's title and
// description to edit, its rating, and update or delete.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "menus/training/TaskListControllerBase.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui
class OnlineFeatureManage;
class StarRating;
class TaskOnlinePlaceholder;

class TaskListControllerOnlineUploaded : public TaskListControllerBase {
public:
    // Editor-set.
    engine::Ref<engine::ui::InputField> textTaskName;
    engine::Ref<engine::ui::InputField> textDescription;
    engine::Ref<engine::ui::Button> buttonUpdateTask;
    engine::Ref<engine::ui::Button> buttonDeleteTask;
    // Optional: the selected item's average rating (read-only) and its count.
    engine::Ref<StarRating> starRating;
    engine::Ref<engine::ui::Text> textRatingCount;

    // Reloads the own items each time the window is shown, once signed in.
    void OnWindowOpened() override;
    // Anything but a placeholder counts as none.
    void OnTaskSelected(std::shared_ptr<TaskBase> newTask) override;
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override;
    void OnUserAuthenticated() { authenticated = true; }

    // A task is selected and neither input is blank.
    bool IsInputValid() const;
    void RefreshButtons();
    void ButtonUpdate();
    // Asks first; after the deletion the local tasks uploaded as the item can be uploaded again.
    void ButtonDelete();

    const std::shared_ptr<TaskOnlinePlaceholder>& SelectedTask() const { return selectedTask; }

    // Binds the controls (scene builders call it once the fields are set).
    void Wire();

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    OnlineFeatureManage* Manage();
    void Reload();

    bool authenticated = false;
    bool wired = false;
    std::shared_ptr<TaskOnlinePlaceholder> selectedTask;
    engine::Ref<OnlineFeatureManage> manage;
};
