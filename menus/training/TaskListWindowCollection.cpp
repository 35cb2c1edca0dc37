// TaskListWindowCollection: switching between task-list windows.
#include "menus/training/TaskListWindowCollection.h"

#include "engine/core/GameObject.h"
#include "menus/training/TaskListControllerBase.h"
#include "menus/training/TaskListGeneratorBase.h"

// Holds controller and generator pairs, whose index is the order in which they were added, and
// shows one window at a time. SetVisible uses that index, and GetIndex finds it from a controller.
void TaskListWindowCollection::AddWindow(TaskListControllerBase* controller,
                                         TaskListGeneratorBase* list) {
    windowSets.push_back({controller, list});
}

int TaskListWindowCollection::GetIndex(const TaskListControllerBase* controller) const {
    if (!controller) return -1;
    for (int i = 0; i < Count(); ++i)
        if (windowSets[size_t(i)].controller.Get() == controller) return i;
    return -1;
}

void TaskListWindowCollection::SetVisible(int index) {
    for (int i = 0; i < Count(); ++i) {
        // A window whose objects are gone (a screen not built in this scene) is skipped.
        TaskListGeneratorBase* list = windowSets[size_t(i)].list.Get();
        if (!list) continue;
        // Activated before OnWindowOpened, so the controller works on a visible window. An index
        // that matches no window, such as the -1 from GetIndex, hides them all.
        list->GetGameObject()->SetActive(i == index);
        if (i == index)
            if (TaskListControllerBase* c = windowSets[size_t(i)].controller.Get())
                c->OnWindowOpened();
    }
}

TaskListControllerBase* TaskListWindowCollection::GetController(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return windowSets[size_t(index)].controller.Get();
}
