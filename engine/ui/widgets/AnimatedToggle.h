// AnimatedToggle: a switch-style toggle whose knob slides between the off and on ends.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Toggle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Graphic;
class RectTransform;

// The knob moves on unscaled time over `slideSeconds`; SnapKnob places it at once (after
// SetIsOnWithoutNotify when no slide is wanted).
class AnimatedToggle : public Toggle {
public:
    // Parts: "Track" (background image), "Track/Knob".
    static GameObject* Create(Transform* parent, const std::string& name, Vector2 size = {80, 40});

    float SlideSeconds() const { return slideSeconds; }
    void SetSlideSeconds(float s) { slideSeconds = s; }
    Color OnColor() const { return onColor; }
    void SetOnColor(Color c) { onColor = c; }
    Color OffColor() const { return offColor; }
    void SetOffColor(Color c) { offColor = c; }
    // 0 at the off end, 1 at the on end.
    float KnobPosition() const { return knobT; }

    void WireKnob(RectTransform* knob, Graphic* track);
    void SnapKnob();

protected:
    void Awake() override;
    void Update() override;

private:
    void PlaceKnob();
    Ref<RectTransform> knob;
    Ref<Graphic> track;
    float slideSeconds = 0.15f;
    float knobT = 0.0f;
    Color onColor{0.30f, 0.69f, 0.31f, 1.0f};
    Color offColor{0.62f, 0.62f, 0.62f, 1.0f};
};

}  // namespace engine::ui
