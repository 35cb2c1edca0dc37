// TargetFall: falls under gravity from its spawn and expires near the floor; a kill scores
// 2000 down to 1000 over 2 s.
#pragma once

#include "legacy/Target.h"

class TargetFall : public Target {
public:
    void Init() override;
    float speed = 0;  // downwards, metres per second

protected:
    void Update() override;
    void Hit(float angle) override;
};
