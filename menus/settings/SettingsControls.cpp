// SettingsControls: control-to-field bindings of the settings tabs.
#include "menus/settings/SettingsControls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/SliderWithValueText.h"
#include "menus/settings/SettingsExtensions.h"

namespace settings {

// Ties sliders and toggles to fields of the save record and supplies the float-to-int conversions
// the tabs use. A bind call attaches a handler that writes the field and runs an optional extra
// action, then forces one change so that the handler also runs on load. ShowValue works the other
// way and changes the display without the handlers. Handlers look up the record at each event
// instead of keeping a pointer from the time of binding.
int RoundHalfToEven(float value) {
    return SettingsExtensions::RoundToInt(value);
}

int Truncate(float value) {
    if (std::isnan(value)) return 0;
    // The int maximum becomes 2147483648 as a float, so >= catches every value too large for int,
    // infinity included. Converting such a value directly would be undefined.
    if (value >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= float(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

void BindToggle(engine::ui::Toggle* toggle, bool Properties::*field,
                std::function<void(bool)> also) {
    if (!toggle || !Properties::instance) return;
    toggle->OnValueChanged().AddListener([field, also](bool v) {
        if (Properties::instance) Properties::instance.get()->*field = v;
        if (also) also(v);
    });
    const bool value = Properties::instance.get()->*field;
    // Silently sets the opposite first, so that SetIsOn sees a change. For a stored true the
    // toggle goes to false unseen, then to true with the handler running.
    toggle->SetIsOnWithoutNotify(!value);
    toggle->SetIsOn(value);
}

void BindSlider(engine::ui::Slider* slider, float Properties::*field,
                std::function<float(const Properties&)> shown, std::function<void(float)> also) {
    if (!slider || !Properties::instance) return;
    slider->OnValueChanged().AddListener([field, also](float v) {
        if (Properties::instance) Properties::instance.get()->*field = v;
        if (also) also(v);
    });
    const Properties& p = *Properties::instance;
    // When `shown` is given, its result is also what the handler writes into the field during the
    // SetValue below.
    const float value = shown ? shown(p) : p.*field;
    // The handler runs even when the slider already shows the (clamped) value.
    const float shownValue = std::clamp(value, slider->MinValue(), slider->MaxValue());
    // Parks the slider at an end that differs from the target. With a range of 0 to 10, a stored
    // 12 clamps to 10, so the slider waits at 0 and then moves to 10; a stored 0 makes it wait at
    // 10.
    slider->SetValueWithoutNotify(shownValue == slider->MinValue() ? slider->MaxValue()
                                                                   : slider->MinValue());
    slider->SetValue(value);
}

void ShowValue(engine::ui::Slider* slider, float value) {
    if (!slider) return;
    slider->SetValueWithoutNotify(value);
    // The value text is looked for on the direct parent only, and is refreshed by hand because the
    // silent set notifies no listener.
    engine::Transform* parent = slider->GetGameObject()->GetTransform()->Parent();
    if (auto* text = parent
                         ? parent->GetGameObject()->GetComponent<engine::ui::SliderWithValueText>()
                         : nullptr)
        text->Refresh();
}

}  // namespace settings
