// SelectorButtonTask: a list row for one task; its text follows the task's name.
#pragma once

#include <memory>

#include "game/tasks/TaskBase.h"
#include "menus/widgets/SelectorButtonBase.h"

class SelectorButtonTask : public SelectorButtonBase<std::shared_ptr<TaskBase>> {
public:
    // The "new" label, shown for ranked tasks marked new (other rows keep the template's state).
    engine::Ref<engine::ui::Text> textNew;

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    int nameSetterId = 0;
    std::weak_ptr<TaskBase> registeredWith;
};
