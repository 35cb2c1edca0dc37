// SettingsCrosshair: the crosshair tab: shape sliders, the round centre dot and the colour.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

class SettingsCrosshair : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> outlineThickness, centerDotSize, length, thickness, opacity,
        centerGap;
    engine::Ref<engine::ui::Toggle> centerDotRound;
    engine::Ref<engine::ui::Slider> colorRed, colorGreen, colorBlue;  // 0..255

    // The colour sliders from the stored colour (each component × 255, rounded half to even).
    void UpdateColorSlider();
    // The stored colour from the colour sliders (÷ 255, alpha 1).
    void UpdateColor();

protected:
    void Start() override;
};
