// TargetBotObject: a humanoid target with head and body hitboxes that can crouch.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/targets/TargetBase.h"

class TargetHitbox;

class TargetBotObject : public TargetBase {
public:
    class Settings : public TargetObjectParameterBase {
    public:
        Settings(int bodyDamageMultiplier, int headDamageMultiplier, float crouchedSize)
            : bodyDamageMultiplier(bodyDamageMultiplier),
              headDamageMultiplier(headDamageMultiplier),
              crouchedSize(crouchedSize) {}
        int bodyDamageMultiplier;
        int headDamageMultiplier;
        float crouchedSize;  // the body's height factor when fully crouched

    protected:
        std::unique_ptr<TargetObjectParameterBase> CloneFields() const override {
            return std::make_unique<Settings>(*this);
        }
    };

    float CrouchRate() const override { return crouchRate; }
    // Stored unclamped; the body and head follow the rate clamped to 0..1.
    void SetCrouchRate(float rate) override;

    // Wired by the template builder.
    engine::Ref<TargetHitbox> head;
    engine::Ref<TargetHitbox> body;
    // Replay recorders of the head and body; they record the crouch while a behaviour drives it.
    engine::Ref<engine::ReplayTransform> headReplayTransform;
    engine::Ref<engine::ReplayTransform> bodyReplayTransform;

    engine::Vector3 InitialScale() const { return initialScale; }
    engine::Vector3 CrouchedScale() const { return crouchedScale; }

protected:
    void InitializeObjects(const TargetObjectParameterBase* settings) override;
    void UpdateReplayFlags(const TargetBehaviourFlags& updatedBehaviourFlags) override;

private:
    engine::Vector3 initialScale;
    engine::Vector3 crouchedScale;
    float headDistanceFromTop = 0;
    float crouchRate = 0;
};
