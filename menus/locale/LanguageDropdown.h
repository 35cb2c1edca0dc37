// LanguageDropdown: fills a customised dropdown with the available locales and applies a choice.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "menus/widgets/CustomizedDropdown.h"

// Rows are the locales' display names in the order of the available locales, so a row index
// is a locale index. A choice (a clicked row or ChooseLocale) selects the locale first and then
// saves it, so the next start opens in that language.
class LanguageDropdown : public engine::Component {
public:
    engine::Ref<CustomizedDropdown> dropdown;  // scene wiring

    // Rebuilds the rows from the available locales and shows the selected one.
    void Populate();
    // Selects and saves the locale at `index`; false (nothing changed) when out of range.
    bool ChooseLocale(int index);

protected:
    void Start() override;
    void Update() override;

private:
    int appliedIndex = -1;  // the row whose locale is selected and saved
};
