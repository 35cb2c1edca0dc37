// TargetHitbox: a shootable collider of a target, with its damage multiplier and hit flash.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetRenderer.h"

class TargetHitbox : public engine::Component {
public:
    int DamageMultiplier() const { return damageMultiplier; }
    void SetDamageMultiplier(int m) { damageMultiplier = m; }

    void Initialize(TargetBase::TargetHitCallback onHit);
    // Called by the shot whose ray first met this hitbox's collider.
    void OnHit();

    // Physics steps left of the tracking flash.
    int TrackingTimer() const { return trackingTimer; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    int damageMultiplier = 1;
    int trackingTimer = 0;
    engine::Ref<TargetRenderer> targetRenderer;
    TargetBase::TargetHitCallback onHitCallback;
    std::optional<TargetRenderer::TargetType> originalTargetType;
};
