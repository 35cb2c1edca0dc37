// SettingsCrosshair: shape and colour controls of the crosshair.
#include "menus/settings/SettingsCrosshair.h"

#include "game/startup/Properties.h"
#include "menus/settings/SettingsControls.h"

// Binds the crosshair's shape controls to their fields and keeps three sliders in step with the
// stored colour. Each shape control maps to one field, but a colour needs all three sliders, so
// moving any of them rebuilds the whole colour through UpdateColor. UpdateColorSlider goes the
// other way, at start and after a swatch is clicked, and it sets the sliders silently so that the
// two directions do not trigger each other.
void SettingsCrosshair::Start() {
    settings::BindSlider(outlineThickness.Get(), &Properties::outlineWidth);
    settings::BindSlider(centerDotSize.Get(), &Properties::crosshairCenterSize);
    settings::BindSlider(length.Get(), &Properties::crosshairLength);
    settings::BindSlider(thickness.Get(), &Properties::crosshairWidth);
    settings::BindSlider(opacity.Get(), &Properties::crosshairAlpha);
    settings::BindSlider(centerGap.Get(), &Properties::crosshairDistance);
    settings::BindToggle(centerDotRound.Get(), &Properties::crosshairCenterRound);
    engine::Ref<SettingsCrosshair> self(this);
    for (engine::ui::Slider* s : {colorRed.Get(), colorGreen.Get(), colorBlue.Get()})
        if (s)
            s->OnValueChanged().AddListener([self](float) {
                if (self) self->UpdateColor();
            });
    // Being silent, this first fill leaves the stored colour untouched, alpha included, until a
    // slider is moved.
    UpdateColorSlider();
}

void SettingsCrosshair::UpdateColorSlider() {
    if (!Properties::instance) return;
    const engine::Color c = Properties::instance->GetOriginalColor();
    // Set without the handler, so that the half-set sliders never store a mixed colour.
    settings::ShowValue(colorRed.Get(), float(settings::RoundHalfToEven(c.r * 255.0f)));
    // A component of 0.5 gives 127.5 and is shown as 128, the even neighbour.
    settings::ShowValue(colorGreen.Get(), float(settings::RoundHalfToEven(c.g * 255.0f)));
    settings::ShowValue(colorBlue.Get(), float(settings::RoundHalfToEven(c.b * 255.0f)));
}

void SettingsCrosshair::UpdateColor() {
    if (!Properties::instance || !colorRed || !colorGreen || !colorBlue) return;
    // All three components are taken from the sliders, whichever one moved. A stored 0.5 shown as
    // 128 therefore becomes 128 / 255, about 0.502.
    Properties::instance->SetCrosshairColor(engine::Color(
        colorRed->Value() / 255.0f, colorGreen->Value() / 255.0f, colorBlue->Value() / 255.0f, 1));
}
