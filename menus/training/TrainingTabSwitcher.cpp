// TrainingTabSwitcher: tab selection and its callback.
#include "menus/training/TrainingTabSwitcher.h"

#include "engine/ui/Button.h"

// Turns clicks on the tab buttons into calls of one stored callback with the tab's index. Buttons
// past the element count or without a reference get no listener.
void TrainingTabSwitcher::Initialize(int count, std::function<void(int)> onSelected,
                                     int initialSelected) {
    elementCount = count;
    callback = std::move(onSelected);
    if (callback) callback(initialSelected);
    for (size_t i = 0; i < buttons.size() && int(i) < elementCount; ++i)
        if (engine::ui::Button* b = buttons[i].Get())
            b->OnClick().AddListener([this, i] { Select(int(i)); });
}

void TrainingTabSwitcher::Select(int newIndex) {
    // Runs before the index changes, so inside the callback Index() still gives the previous tab.
    if (callback) callback(newIndex);
    index = newIndex;
}
