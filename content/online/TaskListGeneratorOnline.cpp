// TaskListGeneratorOnline: start-up of the online tab, tab switching and the upload shortcut.
#include "content/online/TaskListGeneratorOnline.h"

#include "content/online/TaskListGeneratorOnlineSearch.h"
#include "content/online/UIOnlineAuthentication.h"
#include "content/online/UIOnlineWindowBase.h"
#include "menus/training/TrainingCategoryPickerElement.h"

// Sets up one picker per window, shows the first window, then starts the login, whose callback
// hands the account to each window. A picker reports its index to SwitchTab, which shows that
// window and hides the others. Finding and selecting rows is passed on to the search list,
// whichever tab is shown.
void TaskListGeneratorOnline::UpdateTaskList() {
    engine::Ref<TaskListGeneratorOnline> self(this);
    for (size_t i = 0; i < windows.size(); ++i)
        if (TrainingCategoryPickerElement* picker = windows[i].picker.Get())
            picker->Initialize(int(i), i == 0, [self](int index) {
                if (self) self->SwitchTab(index);
            });
    SwitchTab(0);
    if (UIOnlineAuthentication* auth = authWindow.Get())
        auth->StartAuthentication([self](const engine::backend::UserAccountInfo& account) {
            if (!self) return;
            for (UIOnlineWindowBase* window : self->GetWindows()) window->OnUserAuthenticated(account);
        });
}

void TaskListGeneratorOnline::SwitchTab(int index) {
    currentTab = index;
    // With three windows and index 1, pickers 0 and 2 are deselected and windows 0 and 2 hidden.
    // The chosen picker is not touched here, so marking it is left to the picker itself.
    for (size_t i = 0; i < windows.size(); ++i) {
        bool chosen = int(i) == index;
        if (!chosen)
            if (TrainingCategoryPickerElement* picker = windows[i].picker.Get()) picker->Deselect();
        if (UIOnlineWindowBase* window = windows[i].window.Get()) window->SetVisible(chosen);
    }
}

void TaskListGeneratorOnline::OpenUploadWindow() {
    for (const WindowCategorySet& set : windows)
        if (set.categoryName == UploadCategoryName) {
            // Goes through the picker because SwitchTab only deselects pickers; calling it
            // directly would show the window without marking its picker.
            if (TrainingCategoryPickerElement* picker = set.picker.Get()) picker->OnClicked();
            return;
        }
}

std::vector<UIOnlineWindowBase*> TaskListGeneratorOnline::GetWindows() const {
    std::vector<UIOnlineWindowBase*> out;
    // Sets without a window are left out, so a position in the result need not match a tab index.
    for (const WindowCategorySet& set : windows)
        if (set.window) out.push_back(set.window.Get());
    return out;
}

SelectorButtonTask* TaskListGeneratorOnline::GetButtonOfTask(const std::shared_ptr<TaskBase>& task) {
    return generatorSearch ? generatorSearch->GetButtonOfTask(task) : nullptr;
}

SelectorButtonTask* TaskListGeneratorOnline::GetDefaultTaskButton() {
    return generatorSearch ? generatorSearch->GetDefaultTaskButton() : nullptr;
}

void TaskListGeneratorOnline::SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) {
    if (generatorSearch) generatorSearch->SelectButtonOfTask(task);
}
