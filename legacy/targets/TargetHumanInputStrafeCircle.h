// TargetHumanInputStrafeCircle: the simulated player of TargetHumanInputStrafe walking the
// circle of its spawn distance around the world origin.
#pragma once

#include "legacy/targets/TargetHumanInputStrafe.h"

class TargetHumanInputStrafeCircle : public TargetHumanInputStrafe {
public:
    void Init() override;
    float xPos = 0;  // arc length; 0 is straight along +z

protected:
    void Update() override;
};
