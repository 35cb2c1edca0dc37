// SettingsExtensions: slider bindings.
#include "menus/settings/SettingsExtensions.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace {

// Remembers the listener of the last binding on a slider, so that binding again replaces it
// (the slider's other listeners, such as its value text, stay).
class SliderBinding : public engine::Component {
public:
    // Zero means that nothing is bound yet, so the ids given by AddListener are relied on to be
    // non-zero.
    int listener = 0;

protected:
    bool WantsUpdates() const override { return false; }
};

// The id is kept in a component on the slider's own object, so no separate table of sliders is
// needed. The slider must not be null; both callers check that first.
void Rebind(engine::ui::Slider* slider, std::function<void(float)> listener) {
    auto* binding = slider->GetGameObject()->GetComponent<SliderBinding>();
    if (!binding) binding = slider->GetGameObject()->AddComponent<SliderBinding>();
    // Must come before the id is overwritten; otherwise the old listener could no longer be
    // removed and would run beside the new one.
    if (binding->listener) slider->OnValueChanged().RemoveListener(binding->listener);
    binding->listener = slider->OnValueChanged().AddListener(std::move(listener));
}

}  // namespace

int SettingsExtensions::RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. Double holds both int limits
    // exactly, so the comparisons below are exact, which they would not be in float.
    double r = std::nearbyint(double(value));  // ties to even
    if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(r);
}

// The value is set before the new setter is attached, so binding does not call that setter. This
// differs from settings::BindSlider, which runs its handler on load.
void SettingsExtensions::BindToFloatValue(engine::ui::Slider* slider,
                                          const std::function<float()>& getter,
                                          std::function<void(float)> setter) {
    if (!slider) return;
    slider->SetValue(getter());
    Rebind(slider, std::move(setter));
}

void SettingsExtensions::BindToIntValue(engine::ui::Slider* slider,
                                        const std::function<int()>& getter,
                                        std::function<void(int)> setter) {
    if (!slider) return;
    slider->SetValue(float(getter()));
    // The slider works in floats, so the value is rounded before it reaches the setter: 7.6
    // arrives as 8. The setter is moved into the lambda because it must outlive this call.
    Rebind(slider, [setter = std::move(setter)](float v) { setter(RoundToInt(v)); });
}
