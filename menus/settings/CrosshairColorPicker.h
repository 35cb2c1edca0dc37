// CrosshairColorPicker: one crosshair colour swatch; its ring turns red while it is the colour.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

class CrosshairColorPicker : public engine::Component {
public:
    engine::Color color;         // from the inner circle
    engine::Color defaultColor;  // the ring's colour at start
    engine::Ref<engine::ui::Image> outerCircle, innerCircle;

    void OnClick();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool enabledOnce = false;
};
