// ButtonToggleColor: recolours a button's graphics for an on or off state.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class ButtonToggleColor : public engine::Component {
public:
    static constexpr float TimeFade = 0.3f;

    struct ToggleGraphics {
        engine::Color colorOff = engine::Color::white();
        engine::Color colorOn = engine::Color::white();
        std::vector<engine::Ref<engine::ui::Graphic>> graphics;
    };
    std::vector<ToggleGraphics> graphics;

    // The button on the same object, looked up once.
    engine::ui::Button* Button();
    void SetState(bool state, bool instant);

protected:
    bool WantsUpdates() const override { return false; }

private:
    engine::Ref<engine::ui::Button> backingButton;
    bool looked = false;
};
