// TaskListGeneratorPlaylistOnline: the playlist editor's online picker rows. Until the online
// task windows exist it shows its empty state (a note), and has no row.
#pragma once

#include "menus/training/TaskListGeneratorBase.h"

namespace engine::ui {
class Text;
}

class TaskListGeneratorPlaylistOnline : public TaskListGeneratorBase {
public:
    engine::Ref<engine::ui::Text> textEmpty;  // editor-set

    void UpdateTaskList() override;
    SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>&) override { return nullptr; }
    SelectorButtonTask* GetDefaultTaskButton() override { return nullptr; }
    void SelectButtonOfTask(const std::shared_ptr<TaskBase>&) override {}
};
