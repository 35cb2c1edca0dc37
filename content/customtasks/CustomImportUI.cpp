// CustomImportUI: reading a code, registering the task and reporting the outcome.
#include "content/customtasks/CustomImportUI.h"

#include <exception>

#include "content/customtasks/CustomTaskRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "menus/AlertManager.h"
#include "menus/widgets/CanvasExtensions.h"

// Turns a pasted share code into a registered custom task and tells the player how it went.
// ButtonImport takes the text from the field and leaves the work to ImportCode, which is static
// and touches no panel state. Success and failure both end in an alert, an emptied field and a
// hidden panel, but the callback left by OpenWindow runs only after a success.
engine::Ref<CustomImportUI> CustomImportUI::instance;

namespace {

std::string Localized(std::string_view table, std::string_view entry) {
    return engine::LocalizationSettings::GetLocalizedString(table, entry);
}

}  // namespace

CustomImportUI::CustomImportUI() {
    instance = this;
}

void CustomImportUI::Awake() {
    instance = this;
    // A canvas group set in the editor wins; otherwise the one on this object is used. The panel
    // then starts hidden until OpenWindow.
    if (!canvas) canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    CanvasExtensions::SetVisible(canvas.Get(), false);
}

void CustomImportUI::OnDestroy() {
    // If another panel has since made itself the instance, destroying this one leaves that
    // reference alone.
    if (instance.Get() == this) instance.Reset();
}

void CustomImportUI::OpenWindow(std::function<void(std::shared_ptr<TaskOfficialCustom>)> cb) {
    // Kept after a cancel or an import until the next OpenWindow replaces it. It may be empty, as
    // ButtonImport tests it before the call.
    callback = std::move(cb);
    SetVisible(true, FADE_TIME);
}

void CustomImportUI::ButtonCancel() {
    SetVisible(false, FADE_TIME);
}

void CustomImportUI::SetVisible(bool visible, float fadeTime) {
    CanvasExtensions::SetVisible(canvas.Get(), visible, fadeTime);
}

std::shared_ptr<TaskOfficialCustom> CustomImportUI::ImportCode(std::string_view code) {
    auto read = CustomTaskRecords::DeserializeFromVersionedString(code);
    if (!read) return nullptr;
    // A task whose ranked task this game does not have could never be played.
    const TaskControllerBase* controller =
        GameList::GetOfficialTaskControllerReadOnly(read->OriginalTaskId());
    if (!controller) {
        engine::Log::Error("custom task code names no ranked task \"" + read->OriginalTaskId() +
                           "\"");
        return nullptr;
    }
    // The values as the task will play them (clamped, non-finite ones at their defaults), under
    // a new id of this device.
    CustomParameterDataset parameters = controller->GetGameParameters();
    // The controller's own parameters serve as the base that the code's bytes are read into; the
    // new record stores the result serialised again, not the bytes as they arrived.
    parameters.DeserializeParameters(read->ParameterBytes());
    auto record =
        CustomTaskRecords::Create(read->TaskName(), read->Description(), read->OriginalTaskId(),
                                  parameters.SerializeParameters());
    try {
        return GameList::AddCustomTask(record);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        // Adding can throw after the task has entered the list, so the record is taken out again
        // by its id before the failure is reported as null.
        GameList::DeleteCustomTask(record->TaskId());
        return nullptr;
    }
}

void CustomImportUI::ButtonImport() {
    // A missing field gives an empty string, which takes the same path as typed text.
    std::string code = codeInput ? codeInput->GetText() : std::string();
    std::shared_ptr<TaskOfficialCustom> task;
    try {
        task = ImportCode(code);
        if (!task) {
            engine::Log::Error(engine::Format("Failed to load custom task {0}, {1}", true, ""));
        } else {
            PlatformManagers::AlertManager::Alert(
                Localized("GlobalTerms", "Success"),
                engine::LocalizationSettings::GetLocalizedString(
                    "NativeText", "ImportCustomTaskSuccess", task->TaskName()));
            if (callback) callback(task);
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        // Emptying the pointer sends exceptions to the same failure alert as a null result from
        // ImportCode.
        task.reset();
    }
    if (!task)
        PlatformManagers::AlertManager::Alert(Localized("GlobalTerms", "Failed"),
                                              Localized("NativeText", "ImportCustomTaskFailed"));
    // Done after failures too, so another attempt starts from an empty field.
    if (codeInput) codeInput->SetText("");
    SetVisible(false, FADE_TIME);
}
