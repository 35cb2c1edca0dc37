// TargetHumanHead: the head of a two-part human target; a kill scores 2000 down to 1250 over
// 15 s and returns the whole target to the pool.
#pragma once

#include "legacy/Target.h"

class TargetHumanBody;

class TargetHumanHead : public Target {
public:
    void Init() override { scoreTimer = 0; }
    TargetHumanBody* other = nullptr;

protected:
    void Update() override;
    void Hit(float angle) override;
    engine::GameObject* PooledObject() const override;
};
