// TargetStaticObject: a sphere or capsule target with one hitbox.
#pragma once

#include "engine/core/Object.h"
#include "game/targets/TargetBase.h"

class TargetHitbox;

class TargetStaticObject : public TargetBase {
public:
    class Settings : public TargetObjectParameterBase {
    public:
        explicit Settings(int damageMultiplier) : damageMultiplier(damageMultiplier) {}
        int damageMultiplier;

    protected:
        std::unique_ptr<TargetObjectParameterBase> CloneFields() const override {
            return std::make_unique<Settings>(*this);
        }
    };

    // A static target never crouches: reads 0, ignores writes.
    float CrouchRate() const override { return 0.0f; }
    void SetCrouchRate(float) override {}

    engine::Ref<TargetHitbox> hitbox;  // wired by the template builder

protected:
    void InitializeObjects(const TargetObjectParameterBase* settings) override;
    void UpdateReplayFlags(const TargetBehaviourFlags&) override {}
};
