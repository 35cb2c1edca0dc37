// CustomParameterUI: building the rows, and saving a new record from them.
#include "content/customtasks/CustomParameterUI.h"

#include <exception>
#include <typeinfo>

#include "content/customtasks/CustomParameterUIElement.h"
#include "content/customtasks/CustomTaskRecords.h"
#include "engine/core/Log.h"
#include "engine/l10n/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "game/tasks/TaskOfficialRanked.h"
#include "menus/widgets/CanvasExtensions.h"

// Edits the parameters of a task and saves them as a new custom task. The Open overloads settle
// the ranked base task and fill the dataset, then SetupUI shows the window, removes the old rows
// and builds new ones. Rows hold plain pointers to parameters inside the dataset, so they must be
// rebuilt whenever the dataset is replaced. Slider movements stay in the rows until SaveParams has
// them written back, serialises the dataset and registers the record.
engine::Ref<CustomParameterUI> CustomParameterUI::instance;

namespace {

// True for an empty string too. The test goes byte by byte over the space and the codes 9 to 13
// (tab to carriage return), so a non-ASCII space counts as text.
bool IsBlank(const std::string& s) {
    for (char c : s)
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) return false;
    return true;
}

// A template because Initialize takes a different parameter type in each row class and so is
// called on the concrete type. Null means that no usable row came out of the template, and the
// caller then skips the parameter.
template <class TRow, class TParameter>
CustomParameterUIElement* AddRow(const engine::Prefab& rowTemplate, engine::Transform* parent,
                                 TParameter* parameter) {
    engine::GameObject* go = engine::Instantiate(rowTemplate, parent);
    TRow* row = go ? go->GetComponent<TRow>() : nullptr;
    if (!row) {
        engine::Log::Error("CustomParameterUI: row template has no row component");
        return nullptr;
    }
    row->Initialize(parameter);
    return row;
}

}  // namespace

CustomParameterUI::CustomParameterUI() {
    instance = this;
}

void CustomParameterUI::Awake() {
    instance = this;
    if (!canvas) canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
}

void CustomParameterUI::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void CustomParameterUI::Open(std::shared_ptr<TaskOfficialRanked> task, Callback cb) {
    if (!task) return;
    std::unique_ptr<TaskControllerBase> controller = task->GetTaskController();
    if (!controller) return;
    // State changes only from here on: a null task or a missing controller returns earlier and
    // leaves the window as it was.
    baseTask = std::move(task);
    dataset = controller->GetGameParameters();
    SetupUI(std::move(cb));
}

void CustomParameterUI::Open(std::shared_ptr<TaskOfficialCustom> task, Callback cb) {
    if (!task) return;
    // The base is the ranked task behind the custom one, so a task saved from here refers to a
    // ranked task and never to another custom task.
    auto ranked = GameList::GetRankedTask(task->CustomMetadata->OriginalTaskId());
    std::unique_ptr<TaskControllerBase> controller = task->GetTaskController();
    if (!ranked || !controller) {
        engine::Log::Error("CustomParameterUI: the base task of " + task->TaskId() +
                           " is not known");
        return;
    }
    baseTask = std::move(ranked);
    dataset = controller->GetGameParameters();
    if (inputTaskName) inputTaskName->SetText(task->TaskName());
    if (inputDescription) inputDescription->SetText(task->CustomMetadata->Description());
    SetupUI(std::move(cb));
}

// The type of the cast pointer selects the overload. A null task fails both casts and does
// nothing.
void CustomParameterUI::Open(const std::shared_ptr<TaskBase>& task, Callback cb) {
    if (auto ranked = std::dynamic_pointer_cast<TaskOfficialRanked>(task))
        Open(std::move(ranked), std::move(cb));
    else if (auto custom = std::dynamic_pointer_cast<TaskOfficialCustom>(task))
        Open(std::move(custom), std::move(cb));
}

// baseTask and dataset must be set before this call, since the title and the rows are made from
// them.
void CustomParameterUI::SetupUI(Callback cb) {
    callback = std::move(cb);
    if (textBaseTask) textBaseTask->SetText(baseTask->TaskName());
    SetVisible(true);
    PrepareField();
    InitializeNewCustomTask();
}

void CustomParameterUI::PrepareField() {
    // Entries are tested first because a row's object may already be gone.
    for (auto& row : parameterElements)
        if (row) engine::Object::Destroy(row->GetGameObject());
    parameterElements.clear();
}

void CustomParameterUI::InitializeNewCustomTask() {
    engine::ui::RectTransform* parent = content.Get();
    // Without a content transform there are no rows, though the window is still shown; saving then
    // stores the dataset as it was loaded.
    if (!parent) return;
    float height = 0.0f;
    for (const auto& parameter : dataset.GetAllParameters()) {
        CustomParameterUIElement* row = nullptr;
        if (auto* f = dynamic_cast<CustomFloatParameter*>(parameter.get()))
            row = AddRow<CustomParameterFloatUIElement>(floatRowTemplate, parent, f);
        else if (auto* i = dynamic_cast<CustomIntParameter*>(parameter.get()))
            row = AddRow<CustomParameterIntUIElement>(intRowTemplate, parent, i);
        else if (auto* r = dynamic_cast<CustomRangeParameter*>(parameter.get()))
            row = AddRow<CustomParameterRangeUIElement>(rangeRowTemplate, parent, r);
        else if (auto* ir = dynamic_cast<CustomIntRangeParameter*>(parameter.get()))
            row = AddRow<CustomParameterIntRangeUIElement>(intRangeRowTemplate, parent, ir);
        else
            engine::Log::Error(engine::Format(
                "CustomParameterUI: trying to instantiate custom parameter element for "
                "undefined type {0}",
                typeid(*parameter).name()));
        // A parameter without a row takes up no height. It remains in the dataset and is saved
        // with the value it was loaded with.
        if (!row) continue;
        // Rows stack from the top of the content.
        if (auto* rect = row->GetGameObject()->GetTransformAs<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -height});
        parameterElements.emplace_back(row);
        // With three rows 40 high, the rows sit at 0, -40 and -80 and the content ends up 120
        // high.
        height += row->RectHeight();
    }
    parent->SetSizeDelta({parent->SizeDelta().x, height});
}

void CustomParameterUI::SaveParams() {
    if (!baseTask) return;
    // The rows must write their controls into the dataset before it is serialised below, or the
    // values from loading would be saved.
    for (auto& row : parameterElements)
        if (row) row->SetValue();
    std::string name = inputTaskName ? inputTaskName->GetText() : std::string();
    // A name of nothing but spaces is saved as "New Task"; a blank description is kept as typed.
    if (IsBlank(name)) name = DefaultTaskName;
    std::string description = inputDescription ? inputDescription->GetText() : std::string();
    // This makes a new record each time, so saving from an opened custom task leaves that task as
    // it is.
    auto record = CustomTaskRecords::Create(name, description, baseTask->TaskId(),
                                            dataset.SerializeParameters());
    std::shared_ptr<TaskOfficialCustom> task;
    try {
        task = GameList::AddCustomTask(record);
    } catch (const std::exception& e) {
        // The file could not be written: the task is not kept, and the window stays open with
        // the player's values so that nothing typed is lost.
        engine::Log::Exception(e.what());
        GameList::DeleteCustomTask(record->TaskId());
        return;
    }
    SetVisible(false);
    // Reached only when the task was added; a cancel or a failed save does not run the callback.
    if (callback) callback(task);
}

// Nothing needs undoing: the rows have not written to the dataset, and the next successful Open
// replaces rows, dataset and callback.
void CustomParameterUI::Cancel() {
    SetVisible(false);
}

void CustomParameterUI::SetVisible(bool visible) {
    CanvasExtensions::SetVisible(canvas.Get(), visible);
}
