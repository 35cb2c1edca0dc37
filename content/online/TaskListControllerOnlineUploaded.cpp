// TaskListControllerOnlineUploaded: selection, edit and delete of own uploaded tasks.
#include "content/online/TaskListControllerOnlineUploaded.h"

#include <vector>

#include "content/online/CatalogItemExtension.h"
#include "content/online/CatalogText.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureManage.h"
#include "content/online/TaskListControllerOnlineLocal.h"
#include "content/online/TaskOnlinePlaceholder.h"
#include "content/online/TextFilter.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menus/result/StarRating.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/widgets/SelectorButtonTask.h"

// Runs the edit panel for the player's own uploads. Wire binds the inputs and buttons once; Awake
// leaves it to a later call while the update button is unset. Selecting a row fills the inputs
// from the placeholder's catalogue item, and each edit goes through RefreshButtons to decide which
// buttons respond. Update and delete pass a request with a callback to the manage component, and
// the callback reloads the list through the generator.
void TaskListControllerOnlineUploaded::Awake() {
    if (buttonUpdateTask) Wire();
}

void TaskListControllerOnlineUploaded::Wire() {
    // A second pass would add every listener again, and one click would then send two requests.
    if (wired) return;
    wired = true;
    if (StarRating* stars = starRating.Get()) stars->Initialize(true, nullptr);
    // The listeners are kept by the controls and can run later than this call, so they hold a Ref
    // and test it before each use.
    engine::Ref<TaskListControllerOnlineUploaded> self(this);
    for (engine::ui::InputField* input : {textTaskName.Get(), textDescription.Get()})
        if (input)
            input->OnValueChanged().AddListener([self](const std::string&) {
                if (self) self->RefreshButtons();
            });
    auto bind = [self](engine::ui::Button* button, void (TaskListControllerOnlineUploaded::*op)()) {
        if (button)
            button->OnClick().AddListener([self, op] {
                if (self) (self.Get()->*op)();
            });
    };
    bind(buttonUpdateTask.Get(), &TaskListControllerOnlineUploaded::ButtonUpdate);
    bind(buttonDeleteTask.Get(), &TaskListControllerOnlineUploaded::ButtonDelete);
    // Starts with nothing selected: texts empty, inputs locked, both buttons disabled.
    OnTaskSelected(nullptr);
}

OnlineFeatureManage* TaskListControllerOnlineUploaded::Manage() {
    // Looked up on first use and then kept; while the lookup finds nothing, each call tries again,
    // so callers must check for null.
    if (!manage) manage = GetComponent<OnlineFeatureManage>();
    return manage.Get();
}

void TaskListControllerOnlineUploaded::Reload() {
    if (TaskListGeneratorBase* generator = Generator()) generator->UpdateTaskList();
}

void TaskListControllerOnlineUploaded::OnWindowOpened() {
    // Before sign-in, opening the window leaves the list as it is.
    if (authenticated) Reload();
}

void TaskListControllerOnlineUploaded::OnTaskSelected(std::shared_ptr<TaskBase> newTask) {
    // The cast gives null for a null task and for any other task type, so both are handled below
    // as a deselection.
    auto placeholder = std::dynamic_pointer_cast<TaskOnlinePlaceholder>(newTask);
    if (selectedTask && selectedTask != placeholder)
        if (TaskListGeneratorBase* generator = Generator())
            if (SelectorButtonTask* previous = generator->GetButtonOfTask(selectedTask))
                previous->Deselect();
    // Replaced before the inputs are filled: should setting a text raise a change event,
    // RefreshButtons then compares it with the new item, not the old one. It must also come before
    // the next step, because item points into the object that selectedTask keeps alive.
    selectedTask = std::move(placeholder);
    const engine::backend::CatalogItem* item =
        selectedTask ? &selectedTask->CatalogProfile() : nullptr;
    if (textTaskName) {
        textTaskName->SetText(item ? CatalogItemExtension::GetName(*item) : std::string());
        textTaskName->SetInteractable(item != nullptr);
    }
    if (textDescription) {
        textDescription->SetText(
            item ? SenticasFilter::GetFilteredText(CatalogItemExtension::GetDescription(*item))
                 : std::string());
        textDescription->SetInteractable(item != nullptr);
    }
    if (StarRating* stars = starRating.Get())
        stars->SetRating(selectedTask ? selectedTask->AverageRating() : 0.0f);
    if (textRatingCount)
        textRatingCount->SetText(
            engine::Format("({0})", selectedTask ? selectedTask->RatingCount() : 0));
    // Needed even if no text changed, because the delete button depends on the selection alone.
    RefreshButtons();
}

void TaskListControllerOnlineUploaded::ForceSelectTask(std::shared_ptr<TaskBase> task) {
    if (TaskListGeneratorBase* generator = Generator()) generator->SelectButtonOfTask(task);
}

// Also false when either input is not set, which is why ButtonUpdate can read both inputs after
// this check without testing them again.
bool TaskListControllerOnlineUploaded::IsInputValid() const {
    return selectedTask && textTaskName && textDescription &&
           !CatalogText::IsBlank(textTaskName->GetText()) &&
           !CatalogText::IsBlank(textDescription->GetText());
}

void TaskListControllerOnlineUploaded::RefreshButtons() {
    if (buttonUpdateTask) {
        // One differing text is enough. With the description equal to the item's, renaming "Grid"
        // to "Grid 2" enables the button, typing "Grid" again disables it, and a blank name keeps
        // it off although it differs.
        bool changed = false;
        if (selectedTask && textTaskName && textDescription) {
            const auto& item = selectedTask->CatalogProfile();
            changed = textTaskName->GetText() != CatalogItemExtension::GetName(item) ||
                      textDescription->GetText() != CatalogItemExtension::GetDescription(item);
        }
        buttonUpdateTask->SetInteractable(IsInputValid() && changed);
    }
    if (buttonDeleteTask) buttonDeleteTask->SetInteractable(selectedTask != nullptr);
}

void TaskListControllerOnlineUploaded::ButtonUpdate() {
    // Checked again here, so the method does not depend on the button's state when it is called
    // directly.
    if (!IsInputValid()) return;
    OnlineFeatureManage* feature = Manage();
    if (!feature) return;
    engine::Ref<TaskListControllerOnlineUploaded> self(this);
    // The request gets its own copy of the item, so selecting another row while the update runs
    // does not change what is being updated.
    feature->StartUpdate(
        {std::make_shared<engine::backend::CatalogItem>(selectedTask->CatalogProfile()),
         textTaskName->GetText(), textDescription->GetText(),
         [self](const engine::backend::CatalogItem&) {
             if (self) self->Reload();
         }});
}

void TaskListControllerOnlineUploaded::ButtonDelete() {
    if (!selectedTask) return;
    OnlineFeatureManage* feature = Manage();
    if (!feature) return;
    // Copied out because the callback runs after the deletion, when selectedTask may already be
    // another task or none.
    const std::string onlineId = selectedTask->OnlineId();
    engine::Ref<TaskListControllerOnlineUploaded> self(this);
    feature->StartDelete({onlineId, selectedTask->TaskName(), [self, onlineId] {
                              // The map goes from local task id to online id, and several local
                              // tasks can share one item: with a to X, b to Y and c to X, deleting
                              // X collects a and c. They are collected first so that the loop
                              // never walks the map while OnDeleteTask may be changing it.
                              std::vector<std::string> uploadedAsItem;
                              for (const auto& [local, online] :
                                   OnlineCacheManager::CacheData().uploadedTaskIds)
                                  if (online == onlineId) uploadedAsItem.push_back(local);
                              for (const std::string& local : uploadedAsItem)
                                  OnlineCacheManager::OnDeleteTask(local);
                              // Only the reload needs the controller; the cache entries above are
                              // cleared even when it is gone.
                              if (self) self->Reload();
                          }});
}
