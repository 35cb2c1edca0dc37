// CrosshairColorPicker: stores its colour and marks itself while chosen.
#include "menus/settings/CrosshairColorPicker.h"

#include "game/startup/Properties.h"
#include "menus/settings/SettingsCrosshair.h"

// Offers the colour of the swatch's inner image: a click stores it in the save record, and each
// update compares it with the stored colour to tint the outer image. Images and colours are
// captured on the first enable only, because later the ring may already be red and would be taken
// for its normal colour.
void CrosshairColorPicker::OnEnable() {
    if (enabledOnce) return;
    enabledOnce = true;
    outerCircle = GetComponent<engine::ui::Image>();
    const auto& children = GetTransform()->Children();
    if (!children.empty()) innerCircle = children.front()->GetGameObject()->GetComponent<engine::ui::Image>();
    if (innerCircle) color = innerCircle->GetColor();
    if (outerCircle) defaultColor = outerCircle->GetColor();
}

void CrosshairColorPicker::OnClick() {
    if (!Properties::instance) return;
    Properties::instance->SetCrosshairColor(color);
    // Runs after the store, because the tab reads the stored colour back to set its sliders.
    if (auto* tab = engine::GameObject::FindObjectOfType<SettingsCrosshair>(true))
        tab->UpdateColorSlider();
}

void CrosshairColorPicker::Update() {
    if (!outerCircle || !Properties::instance) return;
    const engine::Color stored = Properties::instance->GetOriginalColor();
    // The comparison is exact and includes alpha, so a nearly equal colour does not mark the
    // swatch.
    const bool chosen = stored.r == color.r && stored.g == color.g && stored.b == color.b &&
                        stored.a == color.a;
    outerCircle->SetColor(chosen ? engine::Color(1, 0, 0, 1) : defaultColor);
}
