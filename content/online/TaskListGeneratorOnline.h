// TaskListGeneratorOnline: the online tab's category bar and its inner windows; the login runs
// when the tab is first shown and every inner window is told of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "menus/training/TaskListGeneratorBase.h"

class TaskListControllerOnlineSearch;
class TaskListGeneratorOnlineSearch;
class TrainingCategoryPickerElement;
class UIOnlineAuthentication;
class UIOnlineWindowBase;

class TaskListGeneratorOnline : public TaskListGeneratorBase {
public:
    static constexpr const char* UploadCategoryName = "Upload";

    struct WindowCategorySet {
        engine::Ref<TrainingCategoryPickerElement> picker;
        engine::Ref<UIOnlineWindowBase> window;
        std::string categoryName;
    };

    // Editor-set.
    std::vector<WindowCategorySet> windows;
    engine::Ref<TaskListControllerOnlineSearch> controllerSearch;
    engine::Ref<TaskListGeneratorOnlineSearch> generatorSearch;
    engine::Ref<UIOnlineAuthentication> authWindow;

    // Pickers, the first window shown, then the login.
    void UpdateTaskList() override;
    SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>& task) override;
    SelectorButtonTask* GetDefaultTaskButton() override;
    void SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) override;

    // Shows window `index` (its OnWindowOpened runs) and hides the others.
    void SwitchTab(int index);
    // Clicks the picker of the first window named "Upload".
    void OpenUploadWindow();
    std::vector<UIOnlineWindowBase*> GetWindows() const;
    // The index of the window shown last; -1 before the first.
    int CurrentTab() const { return currentTab; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    int currentTab = -1;
};
