// SettingsGraphics: the graphics tab: shadows, anti-aliasing, pixel lights, title blur.
#pragma once

#include <vector>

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
    // The sample count stored for each anti-aliasing item, in item order (the record keeps the
    // sample count, which is what the quality settings take).
    std::vector<int> antiAliasingLevels{0, 2, 4, 8};

    void OnEnableShadowsChanged(bool value);
    void OnAntiAliasingChanged(int index);
    void OnPixelLightCountChanged(float value);
    void OnBlurTitleChanged(bool value);

protected:
    void Start() override;
};
