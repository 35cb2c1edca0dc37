// BehaviourMovementSwitchStrafe: constant-speed strafe along x with random reversals away from
// the edges.
#pragma once

#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"

// Strafes a target along x at one speed drawn at the start, turning at the bounds or when a timer
// runs out. The first heading is towards -x, and each timed reversal draws the next interval.
class BehaviourMovementSwitchStrafe : public TargetBehaviourBase {
public:
    class Settings : public TargetBehaviourParameterBase {
    public:
        AIM_BEHAVIOUR_SETTINGS(BehaviourMovementSwitchStrafe)
        Settings(engine::Vector2 speedRange, engine::Vector2 moveArea,
                 engine::Vector2 turnTimeRange)
            : speedRange(speedRange), moveArea(moveArea), turnTimeRange(turnTimeRange) {}
        engine::Vector2 speedRange;
        engine::Vector2 moveArea;  // x bounds
        engine::Vector2 turnTimeRange;
    };
    AIM_TARGET_BEHAVIOUR(BehaviourMovementSwitchStrafe)

    TargetBehaviourFlags BehaviourFlags() const override { return {BehaviourFlag::Position}; }
    void OnInitialize() override;
    void OnUpdate(float deltaTime) override;
    void OnHit() override {}
    void OnDestroyed() override {}

    std::unique_ptr<Settings> settings;
    float speed = 0;
    // Keeps falling below zero near an edge, so an overdue reversal happens once the target is
    // more than one unit inside.
    float turnTimer = 0;
    bool moveRight = false;
};
