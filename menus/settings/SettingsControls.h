// SettingsControls: how a settings tab ties a control to one save-record field: the handler is
// bound first and the value set after, so that loading a tab writes the (clamped) value back.
#pragma once

#include <functional>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/startup/Properties.h"

namespace settings {

// Round half to even / truncation towards zero, saturating (NaN gives 0).
int RoundHalfToEven(float value);
int Truncate(float value);

void BindToggle(engine::ui::Toggle* toggle, bool Properties::*field,
                std::function<void(bool)> also = nullptr);
// `shown` gives the value the slider shows (the field itself when empty).
void BindSlider(engine::ui::Slider* slider, float Properties::*field,
                std::function<float(const Properties&)> shown = nullptr,
                std::function<void(float)> also = nullptr);
// Sets what the slider shows without running its handlers, its value text included.
void ShowValue(engine::ui::Slider* slider, float value);

}  // namespace settings
