// Switcher: eased slide of the knob between the two halves of the track.
#include "menus/widgets/Switcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void Switcher::OnEnable() {
    if (listenersAdded) return;
    listenersAdded = true;
    engine::Ref<Switcher> self(this);
    if (buttonLeft)
        buttonLeft->OnClick().AddListener([self] {
            if (self) self->LeftClicked();
        });
    if (buttonRight)
        buttonRight->OnClick().AddListener([self] {
            if (self) self->RightClicked();
        });
}

void Switcher::LeftClicked() {
    onLeftClicked.Invoke();
    StartSlide(0);
}

void Switcher::RightClicked() {
    onRightClicked.Invoke();
    StartSlide(1);
}

void Switcher::StartSlide(int target) {
    // From wherever the knob is now, so a click during a slide does not jump.
    switchPosition = normalizedPosition;
    timerTransition = 0.0f;
    direction = target;
}

void Switcher::Update() {
    timerTransition =
        std::clamp(timerTransition + engine::Time::DeltaTime() / TransitionTime, 0.0f, 1.0f);
    float s = std::sin(timerTransition * 3.14159265358979f * 0.5f);
    normalizedPosition = switchPosition + (float(direction) - switchPosition) * s;
    if (imageSlider)
        if (auto* rect = imageSlider->GetRectTransform())
            rect->SetAnchors({normalizedPosition * 0.5f, 0.0f},
                             {(normalizedPosition + 1.0f) * 0.5f, 1.0f});
}
