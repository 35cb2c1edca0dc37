// PlaylistTaskOrderElement: one task row of a playlist's detail side, with its kind's icon.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/tasks/GeneralTaskInfo.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PlaylistTaskOrderElement : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::ui::Text> orderIndex;
    engine::Ref<engine::ui::Text> textTaskName;
    engine::Ref<engine::ui::Image> imageCustomized;
    engine::Ref<engine::ui::Image> imageOnline;

    void SetTask(int index, const GeneralTaskInfo& info);
    // Downloaded tasks and custom tasks uploaded from here: online; other custom ids:
    // customised; ranked tasks: none.
    void UpdateTaskStatusIcon();
    const std::optional<GeneralTaskInfo>& TaskInfo() const { return taskInfo; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::optional<GeneralTaskInfo> taskInfo;
};
