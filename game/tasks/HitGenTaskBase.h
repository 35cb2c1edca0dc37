// HitGenTaskBase: tasks that replace every destroyed or expired target with one new target.
#pragma once

#include "game/tasks/TaskControllerBase.h"

class HitGenTaskBase : public TaskControllerBase {
public:
    void OnUpdate(float deltaTime) override {}

protected:
    void OnWeaponFiredInternal() override {}
    void OnTargetHitInternal() override {}
    // Killed or expired: one replacement, so the number of live targets stays constant.
    void OnTargetDestroyedInternal(bool missed) override { SpawnTarget(); }
    // Places and spawns one target by the task's own rule.
    virtual void SpawnTarget() = 0;
    using TaskControllerBase::SpawnTarget;
};
