// SettingsGraphics: the graphics tab: shadows, anti-aliasing, pixel lights, title blur.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/widgets/HorizontalSelector.h"

class SettingsGraphics : public engine::Component {
public:
    // A quality setting changed since the window was last left.
    static bool changed;

    engine::Ref<engine::ui::Toggle> toggleEnableShadows, toggleBlurTitle;
    engine::Ref<engine::ui::HorizontalSelector> selectorAntiAliasing;
    engine::Ref<engine::ui::Slider> sliderPixelLightCount;

    void OnEnableShadowsChanged(bool value);
    void OnAntiAliasingChanged(int index);
    void OnPixelLightCountChanged(float value);
    void OnBlurTitleChanged(bool value);

protected:
    void Start() override;
    bool WantsUpdates() const override { return false; }
};
