// Switcher: a two-state sliding switch (knob over the left or right half of its track).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

class Switcher : public engine::Component {
public:
    static constexpr float TransitionTime = 0.2f;

    // Scene wiring.
    engine::Ref<engine::ui::Image> imageSlider;
    engine::Ref<engine::ui::Button> buttonLeft;
    engine::Ref<engine::ui::Button> buttonRight;
    engine::ui::UiEvent<> onLeftClicked;
    engine::ui::UiEvent<> onRightClicked;

    void LeftClicked();
    void RightClicked();
    float NormalizedPosition() const { return normalizedPosition; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void StartSlide(int target);

    float switchPosition = 0.0f;
    float normalizedPosition = 0.0f;  // 0 left, 1 right
    float timerTransition = 1.0f;     // 0..1
    int direction = 0;
    bool listenersAdded = false;
};
