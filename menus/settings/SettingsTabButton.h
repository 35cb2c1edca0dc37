// SettingsTabButton: one tab of the settings window; its colours follow the selected tab.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

class SettingsTabButton : public engine::Component {
public:
    engine::Color notSelected, selected;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::GameObject> background;  // shown while selected

    void OnClick();

protected:
    void Update() override;
};
