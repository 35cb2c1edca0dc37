// CustomizedDropdown: a small selector list that opens over the screen and shows the choice.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/widgets/DropdownElement.h"
#include "menus/widgets/SelectorListDropdown.h"

class CustomizedDropdown : public engine::Component {
public:
    using DropdownElement = CustomizedDropdownElement;
    static constexpr float DropdownFadeTime = 0.2f;
    // The open list and its canceller draw above the other canvases.
    static constexpr int CancellerSortingOrder = 100;

    // Scene wiring.
    engine::Ref<engine::ui::Button> buttonOpenDropdown;
    engine::Ref<engine::ui::Button> buttonCanceller;  // full-screen, behind the open list
    engine::Ref<engine::ui::Text> textSelected;
    engine::Ref<engine::ui::CanvasGroup> canvasDropdown;
    engine::Ref<engine::ui::Canvas> canvasCanceller;
    engine::Ref<SelectorListDropdown> listDropdown;
    engine::Prefab rowTemplate;
    std::vector<DropdownElement> elements;  // the entries used when the component is created

    // Rebuilds the rows (destroying the old ones) and selects `initialIndex`.
    void Initialize(const std::vector<DropdownElement>& newElements, int initialIndex);
    // Selects the row at `index` clamped into range; nothing without rows.
    void SelectIndex(int index);
    int SelectedIndex() const { return selectedIndex; }
    std::string CurrentLabel() const;
    int Count() const { return int(dropdownElements.size()); }
    SelectorButtonDropdown* Row(int index) const;

    void OpenDropdown();
    void CloseDropdown();

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    void OnElementSelected(const std::shared_ptr<DropdownElement>& element);

    engine::Ref<engine::LocalizeStringEvent> localizeString;
    std::shared_ptr<DropdownElement> selectedElement;
    std::vector<engine::Ref<SelectorButtonDropdown>> dropdownElements;
    std::map<const DropdownElement*, engine::Ref<SelectorButtonDropdown>> dropdownButtons;
    std::vector<std::shared_ptr<DropdownElement>> ownedElements;
    int selectedIndex = 0;
};
