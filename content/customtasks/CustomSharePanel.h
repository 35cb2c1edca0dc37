// CustomSharePanel: the panel that slides in to share a custom task online or by code.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui
class TaskOfficialCustom;

class CustomSharePanel : public engine::Component {
public:
    static constexpr float FadeTimeBackground = 0.15f;
    static constexpr float FadeTimePanel = 0.2f;

    // Editor-set.
    engine::Ref<engine::ui::RectTransform> rectPanel;
    engine::Ref<engine::ui::Button> buttonBackground;
    engine::Ref<engine::ui::Button> buttonTaskCode;
    engine::Ref<engine::ui::Button> buttonOnline;
    engine::Ref<engine::ui::CanvasGroup> canvasBackground;

    void OpenPanel(std::shared_ptr<TaskOfficialCustom> customTask);
    void ClosePanel();
    // Shows the training screen's online tab with its upload category; the task is not handed
    // on.
    void ShareOnline();
    // Has no effect.
    void ShareViaCode() {}
    void SetVisible(bool visible, bool instant);

    const std::shared_ptr<TaskOfficialCustom>& CustomTask() const { return customTask; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    engine::ui::CanvasGroup* Group();

    engine::Sequence sequencePanel;
    std::shared_ptr<TaskOfficialCustom> customTask;
    engine::Ref<engine::ui::CanvasGroup> group;
};
