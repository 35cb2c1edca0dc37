// StatsTabButton: one tab of the statistics panel; shows whether its page is selected.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class StatsTabButton : public engine::Component {
public:
    // Editor-set.
    engine::Color notSelected{0.66f, 0.69f, 0.74f, 1};
    engine::Color selected{1, 1, 1, 1};
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> background;  // shown while selected

    // Bound to the tab's button: asks the panel to show this tab.
    void OnClick();
    void UpdateSelected(bool isSelected);
    bool IsSelected() const { return isSelected; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    bool isSelected = false;
};
