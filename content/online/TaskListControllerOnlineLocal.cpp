// TaskListControllerOnlineLocal: selection, the upload rules and the upload itself.
#include "content/online/TaskListControllerOnlineLocal.h"

#include "content/customtasks/CustomTaskRecords.h"
#include "content/online/CatalogText.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureUpload.h"
#include "content/online/TextFilter.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/widgets/SelectorButtonTask.h"

// Keeps a selected local task, two editable texts and the upload button in step. A new selection
// fills the inputs, and both selections and edits lead to RefreshButton, which applies the rules
// of IsUploadAllowed. A press sends the input texts with the task's file to OnlineFeatureUpload;
// its success callback marks the task as uploaded, rebuilds the rows and selects the task again.
// Awake binds the controls only if buttonUpload is already set; otherwise Wire has to be called
// once the fields are.
void TaskListControllerOnlineLocal::Awake() {
    if (buttonUpload) Wire();
}

void TaskListControllerOnlineLocal::Wire() {
    // Both Awake and a scene builder can get here. A second binding would make one press call
    // ButtonUpload twice.
    if (wired) return;
    wired = true;
    engine::Ref<TaskListControllerOnlineLocal> self(this);
    if (buttonUpload)
        buttonUpload->OnClick().AddListener([self] {
            if (self) self->ButtonUpload();
        });
    for (engine::ui::InputField* input : {inputName.Get(), inputDescription.Get()})
        if (input)
            input->OnValueChanged().AddListener([self](const std::string&) {
                if (self) self->RefreshButton();
            });
    RefreshButton();
}

OnlineFeatureUpload* TaskListControllerOnlineLocal::Upload() {
    // Looked up on first use and then kept; while none is found, each call looks again.
    if (!upload) upload = GetComponent<OnlineFeatureUpload>();
    return upload.Get();
}

void TaskListControllerOnlineLocal::OnWindowOpened() {
    // The upload mark may have changed while the window was hidden (an online delete).
    RefreshButton();
    if (initialized) return;
    initialized = true;
    if (TaskListGeneratorBase* generator = Generator()) {
        // The rows have to be built before the generator is asked for its default button.
        generator->UpdateTaskList();
        if (SelectorButtonTask* first = generator->GetDefaultTaskButton()) first->Select();
    }
}

void TaskListControllerOnlineLocal::OnTaskSelected(std::shared_ptr<TaskBase> newTask) {
    auto custom = std::dynamic_pointer_cast<TaskOfficialCustom>(newTask);
    if (!custom) return;
    // Compared by pointer, so choosing the same task again doesn't deselect its own row. The old
    // row is looked up before selectedTask is overwritten, as the lookup needs the old task.
    if (selectedTask && selectedTask != custom)
        if (TaskListGeneratorBase* generator = Generator())
            if (SelectorButtonTask* previous = generator->GetButtonOfTask(selectedTask))
                previous->Deselect();
    selectedTask = std::move(custom);
    OnSelectedTaskChanged();
}

void TaskListControllerOnlineLocal::ForceSelectTask(std::shared_ptr<TaskBase> task) {
    if (TaskListGeneratorBase* generator = Generator()) generator->SelectButtonOfTask(task);
}

void TaskListControllerOnlineLocal::OnSelectedTaskChanged() {
    if (selectedTask) {
        if (inputName) inputName->SetText(selectedTask->TaskName());
        // Only the description is filtered; the name goes in as stored. The upload reads the
        // inputs, so what gets shared is this filtered text plus the user's edits, not the task's
        // stored description.
        if (inputDescription)
            inputDescription->SetText(
                SenticasFilter::GetFilteredText(selectedTask->CustomMetadata->Description()));
    }
    RefreshButton();
}

bool TaskListControllerOnlineLocal::IsUploadAllowed() const {
    // The null checks come first because the lines below dereference all three.
    if (!selectedTask || !inputName || !inputDescription) return false;
    const std::string& name = inputName->GetText();
    const std::string& description = inputDescription->GetText();
    // Both limits are inclusive: a name of 100 units passes and one of 101 fails. In UTF-16 a
    // character outside the basic plane, such as most emoji, takes two units, so 50 of them fill
    // the name.
    return !CatalogText::IsBlank(name) && CatalogText::Utf16Length(name) <= MaxNameLength &&
           !CatalogText::IsBlank(description) &&
           CatalogText::Utf16Length(description) <= MaxDescriptionLength &&
           !OnlineCacheManager::IsTaskUploaded(selectedTask->TaskId());
}

void TaskListControllerOnlineLocal::RefreshButton() {
    if (buttonUpload) buttonUpload->SetInteractable(IsUploadAllowed());
    // Worked out apart from IsUploadAllowed, which is also false for a blank or overlong text. In
    // those cases the button is disabled but the label still reads "Upload".
    bool uploaded = selectedTask && OnlineCacheManager::IsTaskUploaded(selectedTask->TaskId());
    if (engine::LocalizeStringEvent* label = localizeUploadButton.Get()) {
        label->SetEntry(uploaded ? "Uploaded" : "Upload");
        label->RefreshString();
    }
}

void TaskListControllerOnlineLocal::ButtonUpload() {
    // This method is public and can be called without the button, so the rules are tested again.
    // Passing them also means the task and both inputs used below are not null.
    if (!IsUploadAllowed()) return;
    OnlineFeatureUpload* feature = Upload();
    if (!feature) return;
    // Keeps the task the upload began with, so the callback marks that one even if the selection
    // has changed meanwhile.
    std::shared_ptr<TaskOfficialCustom> task = selectedTask;
    engine::Ref<TaskListControllerOnlineLocal> self(this);
    // The file's tag "TaskOfficialCustom" is the one TaskDownloader accepts when an item is
    // downloaded; "CustomTask" is the content type of the item itself.
    feature->StartUpload({inputName->GetText(), inputDescription->GetText(),
                          CustomTaskRecords::FilePath(*task->CustomMetadata), "TaskOfficialCustom",
                          "CustomTask", [self, task](const engine::backend::CatalogItem& item) {
                              // Recorded before the window is tested, so the mark is kept even
                              // when the window is gone, and before RefreshButton, which reads it.
                              OnlineCacheManager::OnUploadTask(task->TaskId(), item.Id);
                              TaskListControllerOnlineLocal* c = self.Get();
                              if (!c) return;
                              if (TaskListGeneratorBase* generator = c->Generator()) {
                                  generator->UpdateTaskList();
                                  generator->SelectButtonOfTask(task);
                              }
                              c->RefreshButton();
                          }});
}
