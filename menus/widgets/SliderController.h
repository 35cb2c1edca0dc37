// SliderController: step buttons beside a slider.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

class SliderController : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> slider;
    float customScale = 0.0f;  // the step; 0 means 1

    // The slider clamps the value to its range and runs its change handlers.
    void Plus();
    void Minus();

protected:
    bool WantsUpdates() const override { return false; }

private:
    float Step() const { return customScale == 0.0f ? 1.0f : customScale; }
};
