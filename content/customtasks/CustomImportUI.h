// CustomImportUI: the import panel: a pasted share code becomes a new custom task.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class CanvasGroup;
class InputField;
}  // namespace engine::ui
class TaskOfficialCustom;

class CustomImportUI : public engine::Component {
public:
    static constexpr float FADE_TIME = 0.2f;
    static engine::Ref<CustomImportUI> instance;

    // Editor-set.
    engine::Ref<engine::ui::InputField> codeInput;
    engine::Ref<engine::ui::CanvasGroup> canvas;

    CustomImportUI();

    void OpenWindow(std::function<void(std::shared_ptr<TaskOfficialCustom>)> callback);
    void ButtonCancel();
    // Imports the field's code, shows the outcome in an alert, clears the field and closes.
    void ButtonImport();
    void SetVisible(bool visible, float fadeTime);

    // Either form of code as a new task on the device, registered and saved; null (nothing
    // registered, no file written) when the code does not read, names no ranked task, or the
    // file cannot be written. A "tmdoc_" code's own id is replaced by a new one, so that
    // importing a code twice gives two tasks, and its values are clamped to their ranges.
    static std::shared_ptr<TaskOfficialCustom> ImportCode(std::string_view code);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    std::function<void(std::shared_ptr<TaskOfficialCustom>)> callback;
};
