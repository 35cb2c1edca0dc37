// TargetHumanBody: the body of a two-part human target; a kill scores 500 down to 200 over
// 10 s and returns the whole target to the pool.
#pragma once

#include "legacy/Target.h"

class TargetHumanHead;

class TargetHumanBody : public Target {
public:
    void Init() override { scoreTimer = 0; }
    TargetHumanHead* other = nullptr;

protected:
    void Update() override;
    void Hit(float angle) override;
    engine::GameObject* PooledObject() const override;
};
