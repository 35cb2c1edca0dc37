// TrainingTaskRow and TrainingTaskRowList: selection look, name binding and row stacking.
#include "menus/training/TrainingTaskRow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tasks/TaskBase.h"
#include "game/tasks/TaskOfficialRanked.h"

// A row shows one task and reports its selection to a handler, while the list stacks rows
// downwards and scrolls one into view. The row's name comes through a setter registered with the
// task, so it is unregistered when the row takes another task or is destroyed. The list's
// contentHeight is both the place of the next row and the limit for scrolling.
void TrainingTaskRow::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>(); button && !listening) {
        button->OnClick().AddListener([this] { Select(); });
        listening = true;
    }
}

void TrainingTaskRow::Initialize(std::shared_ptr<TaskBase> data, int index,
                                 SelectedHandler handler) {
    // Must happen while backingData still points at the previous task; after the move below, its
    // setter could not be reached.
    if (backingData && nameSetterId >= 0) backingData->RemoveTaskNameSetter(nameSetterId);
    backingData = std::move(data);
    onSelected = std::move(handler);
    if (imageLightBackground) imageLightBackground->SetActive(index % 2 != 0);
    if (imageSelectedBackground) imageSelectedBackground->SetActive(false);
    isSelected = false;
    if (textTaskName) textTaskName->SetColor(notSelected);
    if (auto* ranked = dynamic_cast<TaskOfficialRanked*>(backingData.get()); ranked && textNew)
        textNew->SetActive(ranked->IsNew());
    if (backingData) {
        engine::Ref<engine::ui::Text> label = textTaskName;
        nameSetterId = backingData->AddTaskNameSetter([label](const std::string& name) {
            if (label) label->SetText(name);
        });
    }
}

void TrainingTaskRow::Select() {
    // The selected look is set after the handler returns, so a handler that deselects the previous
    // row does no harm even when that row is this one.
    if (onSelected) onSelected(backingData);
    if (imageSelectedBackground) imageSelectedBackground->SetActive(true);
    isSelected = true;
    if (textTaskName) textTaskName->SetColor(selected);
}

void TrainingTaskRow::Deselect() {
    if (imageSelectedBackground) imageSelectedBackground->SetActive(false);
    isSelected = false;
    if (textTaskName) textTaskName->SetColor(notSelected);
}

engine::ui::RectTransform* TrainingTaskRow::Rect() const {
    return GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
}

void TrainingTaskRow::OnDestroy() {
    if (backingData && nameSetterId >= 0) backingData->RemoveTaskNameSetter(nameSetterId);
    nameSetterId = -1;
}

TrainingTaskRow* TrainingTaskRowList::AddElement(const engine::Prefab& rowTemplate) {
    engine::ui::RectTransform* parent = contentParent.Get();
    if (!parent) parent = GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
    engine::GameObject* go = engine::Instantiate(rowTemplate, parent);
    auto* rect = go->GetTransformAs<engine::ui::RectTransform>();
    auto* row = go->GetComponent<TrainingTaskRow>();
    if (!rect || !row) {
        engine::Log::Error("task row template lacks a RectTransform or a TrainingTaskRow");
        return row;
    }
    // Rows hang from the top, so y is minus the height used so far: with rows 56 high, the third
    // goes to -112 and contentHeight becomes 168.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, -contentHeight});
    contentHeight += rect->GetRect().height;
    elements.push_back(row);
    if (auto* content = contentParent.Get())
        content->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical,
                                           contentHeight);
    return row;
}

void TrainingTaskRowList::SetContentVisible(engine::ui::RectTransform* contentRect) {
    engine::ui::RectTransform* content = contentParent.Get();
    if (!contentRect || !content) return;
    if (contentRect->Parent() != content) {
        engine::Log::Error("not parent: " + content->GetGameObject()->Name() +
                           " != " +
                           (contentRect->Parent() ? contentRect->Parent()->GetGameObject()->Name()
                                                  : std::string("none")));
        return;
    }
    auto* viewport = content->ParentRect();
    if (!viewport) return;
    // Scroll offset grows downwards from 0 at the top.
    float y = content->AnchoredPosition().y;
    float top = -contentRect->AnchoredPosition().y;
    float h = contentRect->GetRect().height;
    float v = viewport->GetRect().height;
    // Scrolls no further than needed. With y = 0 and v = 200, a row with top 280 and height 56
    // ends at 336, so y becomes 136; a row already in view leaves y as it is.
    if (top < y) y = top;
    else if (top + h > y + v) y = top + h - v;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow,
    // so content shorter than the viewport stays at the top.
    y = std::clamp(y, 0.0f, std::max(0.0f, contentHeight - v));
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}
