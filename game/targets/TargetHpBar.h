// TargetHpBar: the world-space bar over a target that shows its remaining hit points.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

class TargetHpBar : public engine::Component {
public:
    void Initialize(engine::Transform* followPoint, int maxHp);
    void UpdatePosition();
    void LookAtCamera();
    // HpValue = hp / maxHp, clamped to 0..1.
    void SetValue(int hp);
    // Replay playback: HpValue = value clamped to 0..1.
    void SetReplayValue(float value);
    // Kept for the bar interface; does nothing.
    void SetValue(float value, float maxValue) {}
    void Destroy();

    float HpValue() const { return hpValue; }
    void SetHpValue(float v);
    int MaxHp() const { return maxHp; }
    // Minimum anchor of the fill mask in its parent's normalised space: (1 - HpValue, 0.5),
    // and (1, 0.5) at full HP.
    engine::Vector2 MaskAnchorMin() const { return maskAnchorMin; }

    // Wired by the template builder: the object whose minimum anchor masks the fill.
    engine::Ref<engine::Transform> hpBarMask;

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> followPoint;
    int maxHp = 1;
    float hpValue = 1;
    engine::Vector2 maskAnchorMin{1.0f, 0.5f};
};
