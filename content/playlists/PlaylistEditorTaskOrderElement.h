// PlaylistEditorTaskOrderElement: one row of the playlist editor's ordered list, with buttons to
// move it up or down and to remove it, and a short slide when it changes place.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/tasks/GeneralTaskInfo.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class PlaylistEditorTaskOrderElement : public engine::Component {
public:
    static constexpr float TimeMovingAnimation = 0.3f;  // seconds

    // Editor-set.
    engine::Ref<engine::ui::RectTransform> rectContent;  // the part that slides
    engine::Ref<engine::ui::Text> textIndex;
    engine::Ref<engine::ui::Text> textTaskName;
    engine::Ref<engine::ui::Image> imageCustomized;  // never shown in the editor
    engine::Ref<engine::ui::Image> imageOnline;      // never shown in the editor

    void SetTask(int index, const GeneralTaskInfo& info);
    void ButtonUp();
    void ButtonDown();
    void ButtonDelete();
    // Starts `previousIndexDelta` rows away (rows grow downwards) and slides to rest.
    void StartMovingAnimation(int previousIndexDelta);

    int ElementIndex() const { return elementIndex; }
    const std::optional<GeneralTaskInfo>& TaskInfo() const { return taskInfo; }

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    std::optional<GeneralTaskInfo> taskInfo;
    int elementIndex = 0;
};
