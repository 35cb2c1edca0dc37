// ProgressBar: a non-interactive bar filled to a value in min..max.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// The fill rect's right anchor follows the value (left to right).
class ProgressBar : public Component {
public:
    // Parts: "Background", "Fill".
    static GameObject* Create(Transform* parent, const std::string& name, Vector2 size = {300, 20});

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    // Clamped to the range.
    float Value() const { return value; }
    void SetValue(float v);
    float NormalizedValue() const;
    void SetFill(RectTransform* fill);

protected:
    bool WantsUpdates() const override { return false; }

private:
    void Refresh();
    float minValue = 0.0f, maxValue = 1.0f, value = 0.0f;
    Ref<RectTransform> fill;
};

}  // namespace engine::ui
