// SelectorButtonTask: "new" label and name registration with the task.
#include "menus/widgets/SelectorButtonTask.h"

#include "game/tasks/TaskOfficialRanked.h"

// Registers a name setter with the row's task so that its text follows the name, and withdraws it
// before registering again or when the row is destroyed.
void SelectorButtonTask::OnInitialize() {
    const std::shared_ptr<TaskBase>& task = BackingData();
    if (!task) return;
    if (auto* ranked = dynamic_cast<TaskOfficialRanked*>(task.get()))
        if (textNew) textNew->GetGameObject()->SetActive(ranked->IsNew());
    // Initialize has already replaced the row's item, so the earlier task is reached through
    // registeredWith.
    if (auto previous = registeredWith.lock()) previous->RemoveTaskNameSetter(nameSetterId);
    engine::Ref<SelectorButtonTask> self(this);
    nameSetterId = task->AddTaskNameSetter([self](const std::string& name) {
        if (self) self->UpdateText(name);
    });
    registeredWith = task;
}

void SelectorButtonTask::OnDestroy() {
    if (auto task = registeredWith.lock()) task->RemoveTaskNameSetter(nameSetterId);
    registeredWith.reset();
}
