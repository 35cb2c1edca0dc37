// CustomParameterUI: the custom-task editor window: one row per parameter, a name, a
// description, and saving as a new custom task.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/tasks/CustomParameterDataset.h"

namespace engine::ui {
class CanvasGroup;
class InputField;
class RectTransform;
class Text;
}  // namespace engine::ui
class CustomParameterUIElement;
class TaskBase;
class TaskOfficialBase;
class TaskOfficialCustom;
class TaskOfficialRanked;

class CustomParameterUI : public engine::Component {
public:
    using Callback = std::function<void(std::shared_ptr<TaskOfficialCustom>)>;
    static constexpr const char* DefaultTaskName = "New Task";

    static engine::Ref<CustomParameterUI> instance;

    // Editor-set.
    engine::Ref<engine::ui::RectTransform> content;
    engine::Prefab floatRowTemplate, intRowTemplate, rangeRowTemplate, intRangeRowTemplate;
    engine::Ref<engine::ui::InputField> inputTaskName;
    engine::Ref<engine::ui::InputField> inputDescription;
    engine::Ref<engine::ui::CanvasGroup> canvas;
    // Not in the phone's window: the name of the ranked task being customised.
    engine::Ref<engine::ui::Text> textBaseTask;

    CustomParameterUI();

    // Starts from the ranked task's own values; the name and description keep their text.
    void Open(std::shared_ptr<TaskOfficialRanked> baseTask, Callback callback);
    // Starts from the custom task's stored values, name and description.
    void Open(std::shared_ptr<TaskOfficialCustom> baseTask, Callback callback);
    // Either kind; other tasks are ignored.
    void Open(const std::shared_ptr<TaskBase>& task, Callback callback);
    // Registers the values shown as a new custom task, hides the window and hands it on.
    void SaveParams();
    void Cancel();
    void SetVisible(bool visible);

    const std::vector<engine::Ref<CustomParameterUIElement>>& ParameterElements() const {
        return parameterElements;
    }
    const CustomParameterDataset& Dataset() const { return dataset; }
    const std::shared_ptr<TaskOfficialRanked>& BaseTask() const { return baseTask; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    void SetupUI(Callback callback);
    void PrepareField();
    void InitializeNewCustomTask();

    std::vector<engine::Ref<CustomParameterUIElement>> parameterElements;
    std::shared_ptr<TaskOfficialRanked> baseTask;
    CustomParameterDataset dataset;
    Callback callback;
};
