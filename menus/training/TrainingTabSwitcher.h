// TrainingTabSwitcher: the training screen's vertical tab bar (one button per window).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
}

class TrainingTabSwitcher : public engine::Component {
public:
    // Editor-set: the tab buttons, top to bottom.
    std::vector<engine::Ref<engine::ui::Button>> buttons;

    // Stores the count and the callback, shows `initialSelected` (the callback fires; Index is
    // left as it is), then makes each button select its own index. Call once.
    void Initialize(int elementCount, std::function<void(int)> callback, int initialSelected);
    // Shows `index` (the callback fires even when it is already shown), then Index = index.
    void Select(int index);
    int Index() const { return index; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    int elementCount = 0;
    int index = 0;
    std::function<void(int)> callback;
};
