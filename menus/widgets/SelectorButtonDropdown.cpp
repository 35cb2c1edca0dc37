// SelectorButtonDropdown: shows its element's label.
#include "menus/widgets/SelectorButtonDropdown.h"

// Binds the row's text to its element's label; a localised binding may call the setter later,
// hence the check on the row.
void SelectorButtonDropdown::OnInitialize() {
    if (!BackingData()) return;
    engine::Ref<SelectorButtonDropdown> self(this);
    BackingData()->SetText(
        [self](const std::string& label) {
            if (self) self->UpdateText(label);
        },
        GetGameObject());
}
