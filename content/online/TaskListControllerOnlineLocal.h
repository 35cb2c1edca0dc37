// TaskListControllerOnlineLocal: the upload window: a local custom task, its name and
// description as they will be shared, and the upload button with its rules.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "menus/training/TaskListControllerBase.h"

namespace engine {
class LocalizeStringEvent;
}
namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui
class OnlineFeatureUpload;
class TaskOfficialCustom;

class TaskListControllerOnlineLocal : public TaskListControllerBase {
public:
    static constexpr size_t MaxNameLength = 100;          // UTF-16 units
    static constexpr size_t MaxDescriptionLength = 5000;  // UTF-16 units

    // Editor-set.
    engine::Ref<engine::ui::InputField> inputName;
    engine::Ref<engine::ui::InputField> inputDescription;
    engine::Ref<engine::ui::Button> buttonUpload;
    engine::Ref<engine::LocalizeStringEvent> localizeUploadButton;

    // Refreshes the button; the first time also builds the rows and selects the first one.
    void OnWindowOpened() override;
    // None and tasks that are not local custom tasks are ignored.
    void OnTaskSelected(std::shared_ptr<TaskBase> newTask) override;
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override;
    // Fills the inputs from the selection and refreshes the button.
    void OnSelectedTaskChanged();

    // A task is selected, the name is not blank and at most 100 UTF-16 units, the description
    // is not blank and at most 5000, and the task is not marked as uploaded.
    bool IsUploadAllowed() const;
    void RefreshButton();
    void ButtonUpload();

    const std::shared_ptr<TaskOfficialCustom>& SelectedTask() const { return selectedTask; }

    // The text's length as UTF-16 code units; blank means empty or only white space.

    // Binds the controls (scene builders call it once the fields are set).
    void Wire();

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    OnlineFeatureUpload* Upload();

    bool initialized = false;
    bool wired = false;
    std::shared_ptr<TaskOfficialCustom> selectedTask;
    engine::Ref<OnlineFeatureUpload> upload;
};
