// StatsTabButton: text colour and background of a statistics tab.
#include "menus/statistics/StatsTabButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/statistics/StatsUI.h"

// Passes a click on to StatsUI, which decides the selection and calls UpdateSelected on its tabs;
// that call stores the flag, recolours the text and toggles the background object.
void StatsTabButton::OnClick() {
    if (StatsUI* stats = StatsUI::instance.Get()) stats->SwitchTab(this);
}

void StatsTabButton::UpdateSelected(bool value) {
    isSelected = value;
    if (engine::ui::Text* t = text.Get()) t->SetColor(value ? selected : notSelected);
    if (engine::ui::Image* b = background.Get()) b->GetGameObject()->SetActive(value);
}
