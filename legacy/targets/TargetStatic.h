// TargetStatic: a still target; a kill scores 2000 down to 1000 over 4 s.
#pragma once

#include "legacy/Target.h"

class TargetStatic : public Target {
public:
    void Init() override { scoreTimer = 0; }

protected:
    void Update() override;
    void Hit(float angle) override;
};
