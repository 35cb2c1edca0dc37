// LanguageDropdown: the locale list and the choice's apply-and-save step.
#include "menus/locale/LanguageDropdown.h"

#include <vector>

#include "engine/l10n/LocalizationSettings.h"
#include "menus/locale/SavedLocaleSelector.h"

void LanguageDropdown::Start() {
    Populate();
}

void LanguageDropdown::Populate() {
    if (!dropdown) return;
    std::vector<CustomizedDropdown::DropdownElement> rows;
    for (const auto& locale : engine::LocalizationSettings::AvailableLocales())
        rows.emplace_back(locale.name);
    const int selected = engine::LocalizationSettings::SelectedLocaleIndex();
    dropdown->Initialize(rows, selected < 0 ? 0 : selected);
    // Showing the current locale is not a choice: nothing is saved for it.
    appliedIndex = dropdown->SelectedIndex();
}

bool LanguageDropdown::ChooseLocale(int index) {
    const auto& locales = engine::LocalizationSettings::AvailableLocales();
    if (index < 0 || index >= int(locales.size())) return false;
    const std::string code = locales[size_t(index)].code;
    if (!engine::LocalizationSettings::SetSelectedLocale(code)) return false;
    appliedIndex = index;
    if (dropdown && dropdown->SelectedIndex() != index) dropdown->SelectIndex(index);
    SavedLocaleSelector::SaveLocale(code);
    return true;
}

void LanguageDropdown::Update() {
    // The dropdown has no change event: a clicked row shows up as a new selected index.
    if (!dropdown || dropdown->Count() == 0) return;
    const int index = dropdown->SelectedIndex();
    if (index != appliedIndex) ChooseLocale(index);
}
