// RangeSlider: two handles choosing a low and a high value within limits.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// Horizontal, left to right. low <= high always; a press moves the nearer handle.
class RangeSlider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // Parts: "Background", "Fill Area/Fill", "Handle Slide Area/Low Handle" and "/High Handle".
    static GameObject* Create(Transform* parent, const std::string& name, Vector2 size = {300, 20});

    float MinLimit() const { return minLimit; }
    float MaxLimit() const { return maxLimit; }
    void SetLimits(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v);
    float LowValue() const { return low; }
    float HighValue() const { return high; }
    // Clamps into the limits and orders the pair; fires onValueChanged(low, high) on a change.
    void SetValues(float lowValue, float highValue);
    void SetValuesWithoutNotify(float lowValue, float highValue);
    void SetLowValue(float v) { SetValues(v, high); }
    void SetHighValue(float v) { SetValues(low, v); }
    UiEvent<float, float>& OnValueChanged() { return onValueChanged; }

    void Wire(RectTransform* fill, RectTransform* lowHandle, RectTransform* highHandle);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float lowValue, float highValue, bool sendCallback);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    float minLimit = 0.0f, maxLimit = 1.0f;
    float low = 0.0f, high = 1.0f;
    bool wholeNumbers = false;
    int dragging = 0;  // 0 none, 1 low, 2 high
    Ref<RectTransform> fillRect, lowHandle, highHandle;
    UiEvent<float, float> onValueChanged;
};

}  // namespace engine::ui
