// TaskListGeneratorPlaylistCustom: the playlist editor's rows of the custom tasks on the
// device, or a note that there are none.
#pragma once

#include <map>

#include "engine/core/GameObject.h"
#include "menus/training/TaskListGeneratorBase.h"

class SelectorListTask;
namespace engine::ui {
class Text;
}

class TaskListGeneratorPlaylistCustom : public TaskListGeneratorBase {
public:
    // Editor-set.
    engine::Ref<SelectorListTask> taskList;
    engine::Prefab rowTemplate;
    engine::Ref<engine::ui::Text> textEmpty;  // shown when the list has no row

    void UpdateTaskList() override;
    SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>& task) override;
    SelectorButtonTask* GetDefaultTaskButton() override;
    void SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) override;

private:
    std::map<const TaskBase*, engine::Ref<SelectorButtonTask>> taskButtons;
};
