// CustomizedDropdown: rows, choice, label and the open/close fade.
#include "menus/widgets/CustomizedDropdown.h"

#include <algorithm>

#include "menus/widgets/CanvasExtensions.h"

// Builds one row per entry and keeps a single choice among them. A click and SelectIndex take the
// same path: the row's Select calls OnElementSelected, which deselects the previous row, rewrites
// the label and closes the list. Awake wires the buttons and builds the rows from the scene's
// entries, and a later Initialize replaces them all.
void CustomizedDropdown::Awake() {
    if (canvasCanceller) {
        canvasCanceller->SetOverrideSorting(true);
        canvasCanceller->SetSortingOrder(CancellerSortingOrder);
    }
    localizeString = GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    engine::Ref<CustomizedDropdown> self(this);
    if (buttonOpenDropdown) {
        buttonOpenDropdown->OnClick().RemoveAllListeners();
        buttonOpenDropdown->OnClick().AddListener([self] {
            if (self) self->OpenDropdown();
        });
    }
    if (buttonCanceller) {
        buttonCanceller->OnClick().RemoveAllListeners();
        buttonCanceller->OnClick().AddListener([self] {
            if (self) self->CloseDropdown();
        });
    }
    Initialize(elements, 0);
}

// The list's ClearElements only forgets its rows, so their objects are destroyed here first. When
// no row gets built, the selection step does nothing, and selectedIndex and the label keep their
// earlier values.
void CustomizedDropdown::Initialize(const std::vector<DropdownElement>& newElements,
                                    int initialIndex) {
    for (auto& row : dropdownElements)
        if (row) engine::Object::Destroy(row->GetGameObject());
    if (listDropdown) listDropdown->ClearElements();
    dropdownButtons.clear();
    dropdownElements.clear();
    // Cleared along with the map, so the first selection below does not look for a row of the old
    // set.
    selectedElement.reset();
    ownedElements.clear();
    engine::Ref<CustomizedDropdown> self(this);
    for (size_t i = 0; i < newElements.size(); ++i) {
        // A copy of its own lets the index be set without touching the caller's entry, and its
        // address serves as the key in dropdownButtons.
        auto element = std::make_shared<DropdownElement>(newElements[i]);
        element->SetIndex(int(i));
        ownedElements.push_back(element);
        if (!listDropdown) continue;
        SelectorButtonDropdown* row = listDropdown->AddElement(rowTemplate);
        if (!row) continue;
        row->Initialize(element, int(i), [self](const std::shared_ptr<DropdownElement>& e) {
            if (self) self->OnElementSelected(e);
        });
        dropdownElements.push_back(engine::Ref<SelectorButtonDropdown>(row));
        dropdownButtons[element.get()] = engine::Ref<SelectorButtonDropdown>(row);
    }
    SelectIndex(initialIndex);
}

void CustomizedDropdown::SelectIndex(int index) {
    if (dropdownElements.empty()) return;
    // With 3 rows, index 7 becomes 2 and index -1 becomes 0.
    int clamped = std::clamp(index, 0, int(dropdownElements.size()) - 1);
    if (auto* row = dropdownElements[size_t(clamped)].Get()) row->Select();
}

SelectorButtonDropdown* CustomizedDropdown::Row(int index) const {
    if (index < 0 || index >= int(dropdownElements.size())) return nullptr;
    return dropdownElements[size_t(index)].Get();
}

std::string CustomizedDropdown::CurrentLabel() const {
    return textSelected ? textSelected->GetText() : std::string();
}

void CustomizedDropdown::OnElementSelected(const std::shared_ptr<DropdownElement>& element) {
    if (!element) return;
    // Choosing the current row again deselects it here, but its Select marks it selected once this
    // handler returns.
    if (selectedElement) {
        auto it = dropdownButtons.find(selectedElement.get());
        if (it != dropdownButtons.end() && it->second) it->second->Deselect();
    }
    selectedIndex = element->Index();
    selectedElement = element;
    // A static choice must not leave the label bound to an earlier localised choice, which
    // would bring the old label back on the next locale change.
    if (localizeString) localizeString->RemoveAllUpdateListeners();
    // The setter may be kept by the localised binding and called after this method ends, so it
    // holds a checked reference to the label.
    engine::Ref<engine::ui::Text> label = textSelected;
    element->SetText(
        [label](const std::string& text) {
            if (label) label->SetText(text);
        },
        localizeString.Get());
    // Runs for the initial choice as well, so Initialize also leaves the list closed.
    CloseDropdown();
}

void CustomizedDropdown::OpenDropdown() {
    CanvasExtensions::SetVisible(canvasDropdown.Get(), true, DropdownFadeTime);
}

void CustomizedDropdown::CloseDropdown() {
    CanvasExtensions::SetVisible(canvasDropdown.Get(), false, DropdownFadeTime);
}
