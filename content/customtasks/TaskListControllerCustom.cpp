// TaskListControllerCustom: selection, the detail side and the task operations.
#include "content/customtasks/TaskListControllerCustom.h"

#include "content/customtasks/CustomImportUI.h"
#include "content/customtasks/CustomSharePanel.h"
#include "content/customtasks/TaskListGeneratorCustom.h"
#include "content/online/TextFilter.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/results/ResultManager.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "menus/AlertHelper.h"
#include "menus/training/TrainingUI.h"
#include "menus/widgets/ScrollTextField.h"
#include "menus/widgets/SelectorButtonTask.h"

// Wires here only when the play button is already set, as it is for an object loaded with its
// fields filled in. One put together in code gets its fields after this, so its builder calls Wire
// itself.
void TaskListControllerCustom::Awake() {
    if (buttonPlay) Wire();
}

void TaskListControllerCustom::Wire() {
    // A second pass would add every listener again, so one click would run its operation twice,
    // and the list would get a second import button.
    if (wired) return;
    wired = true;
    engine::Ref<TaskListControllerCustom> self(this);
    // Each listener holds an engine::Ref and tests it at the click, so a button that outlives this
    // controller does nothing instead of calling into a destroyed object. Controls that are not
    // set are skipped.
    auto bind = [self](engine::ui::Button* button, void (TaskListControllerCustom::*op)()) {
        if (button)
            button->OnClick().AddListener([self, op] {
                if (self) (self.Get()->*op)();
            });
    };
    bind(buttonPlay.Get(), &TaskListControllerCustom::ButtonPlay);
    bind(buttonShare.Get(), &TaskListControllerCustom::ButtonShare);
    bind(buttonDelete.Get(), &TaskListControllerCustom::ButtonDelete);
    bind(buttonEdit.Get(), &TaskListControllerCustom::ButtonCopyAndEdit);
    if (TaskListGeneratorCustom* generator = CustomGenerator())
        generator->AddImportButton(importButtonTemplate, [self] {
            if (self) self->OnImportPressed();
        });
    if (toggleEndless) {
        toggleEndless->GetGameObject()->SetActive(true);
        toggleEndless->SetIsOn(false);
    }
}

TaskListGeneratorCustom* TaskListControllerCustom::CustomGenerator() {
    // Null both when there is no generator and when it is of another kind, so callers have one
    // check to make.
    return dynamic_cast<TaskListGeneratorCustom*>(Generator());
}

void TaskListControllerCustom::OnWindowOpened() {
    if (initialized) return;
    if (TaskListGeneratorBase* generator = Generator()) {
        generator->UpdateTaskList();
        if (SelectorButtonTask* row = generator->GetDefaultTaskButton()) row->Select();
    }
    initialized = true;
}

// Selection handler of the rows. Every change of selectedTask goes through here, so the
// highlighted row and the detail side stay in step.
void TaskListControllerCustom::OnTaskSelected(std::shared_ptr<TaskBase> newTask) {
    if (!newTask || newTask == selectedTask) return;
    auto custom = std::dynamic_pointer_cast<TaskOfficialCustom>(newTask);
    if (!custom) return;
    // The old row is looked up through selectedTask, so this must come before the new task is
    // stored. After a rebuild the old task may have no row any more, and then there is nothing to
    // deselect.
    if (selectedTask)
        if (TaskListGeneratorBase* generator = Generator())
            if (SelectorButtonTask* previous = generator->GetButtonOfTask(selectedTask))
                previous->Deselect();
    selectedTask = std::move(custom);
    OnSelectedTaskChanged();
}

void TaskListControllerCustom::ForceSelectTask(std::shared_ptr<TaskBase> task) {
    // Goes through the row instead of setting selectedTask, so the highlight follows; a task
    // without a row changes nothing.
    if (TaskListGeneratorBase* generator = Generator()) generator->SelectButtonOfTask(task);
}

void TaskListControllerCustom::UpdateDescription() {
    if (!selectedTask) return;
    // Both stay 0 for a task without a result set or with an empty one, so the figures of the task
    // selected before are overwritten and not left on screen.
    float score = 0;
    float accuracy = 0;
    if (const ResultSet* set = ResultManager::GetResultSet(selectedTask->TaskId());
        set && set->ResultCount() > 0) {
        score = float(set->MaxScore());
        accuracy = set->AverageMovingAccuracy(AccuracyMovingRange);
    }
    if (textScore) textScore->SetText(engine::Format("{0}", score));
    if (textAccuracy) textAccuracy->SetText(engine::Format("{0:f2}%", accuracy));
    SenticasFilter::SetFilteredText(textDescription.Get(),
                                    selectedTask->CustomMetadata->Description());
}

void TaskListControllerCustom::ButtonPlay() {
    if (!selectedTask) return;
    if (TrainingUI* training = TrainingUI::instance.Get())
        training->StartTask(selectedTask, toggleEndless && toggleEndless->IsOn());
}

void TaskListControllerCustom::ButtonShare() {
    if (selectedTask && sharePanel) sharePanel->OpenPanel(selectedTask);
}

void TaskListControllerCustom::ButtonDelete() {
    if (!selectedTask) return;
    using engine::LocalizationSettings;
    // The answer comes later, when another task may be selected. The copy makes sure that the task
    // deleted is the one named in the question.
    std::shared_ptr<TaskOfficialCustom> task = selectedTask;
    engine::Ref<TaskListControllerCustom> self(this);
    AlertHelper::Alert(LocalizationSettings::GetLocalizedString("NativeText", "DeleteTask"),
                       LocalizationSettings::GetLocalizedString("NativeText", "DeleteTaskConfirm",
                                                                task->TaskName()),
                       LocalizationSettings::GetLocalizedString("GlobalTerms", "Yes"),
                       LocalizationSettings::GetLocalizedString("GlobalTerms", "No"),
                       [self, task](int index) {
                           // The index follows the order of the labels above: 0 is "Yes". Any
                           // other answer leaves the task alone.
                           if (index != 0) return;
                           // Comes before the check of the controller, so a confirmed deletion is
                           // carried out even when the window went away in the meantime.
                           GameList::DeleteCustomTask(task->TaskId());
                           TaskListControllerCustom* c = self.Get();
                           if (!c) return;
                           TaskListGeneratorBase* generator = c->Generator();
                           if (!generator) return;
                           // The rebuild must follow the deletion and precede the search for the
                           // first row; otherwise the first row could still be that of the deleted
                           // task.
                           generator->UpdateTaskList();
                           if (SelectorButtonTask* first = generator->GetDefaultTaskButton())
                               generator->SelectButtonOfTask(first->BackingData());
                       });
}

void TaskListControllerCustom::ButtonCopyAndEdit() {
    // The editor is reached through a hook held by TrainingUI; while none is set the button does
    // nothing.
    if (!selectedTask || !TrainingUI::openCustomTaskEditor) return;
    // Captures nothing: the finished copy goes to whichever TrainingUI exists when the editor is
    // done, not to the one present at the click.
    TrainingUI::openCustomTaskEditor(selectedTask, [](std::shared_ptr<TaskOfficialCustom> created) {
        if (TrainingUI* t = TrainingUI::instance.Get()) t->OnCustomTaskCreated(std::move(created));
    });
}

void TaskListControllerCustom::OnImportPressed() {
    CustomImportUI* import = CustomImportUI::instance.Get();
    if (!import) return;
    // The import window may finish after this controller is gone, so the callback holds a Ref and
    // tests it.
    engine::Ref<TaskListControllerCustom> self(this);
    import->OpenWindow([self](std::shared_ptr<TaskOfficialCustom> task) {
        if (self) self->OnNewTaskCreated(std::move(task));
});
}

void TaskListControllerCustom::OnNewTaskCreated(std::shared_ptr<TaskOfficialCustom> newTask) {
    TaskListGeneratorBase* generator = Generator();
    if (!generator) return;
    // SelectButtonOfTask finds only tasks that have a row, so the rows are rebuilt before the new
    // task is selected.
    generator->UpdateTaskList();
    generator->SelectButtonOfTask(newTask);
}
