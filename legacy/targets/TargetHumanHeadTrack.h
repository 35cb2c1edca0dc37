// TargetHumanHeadTrack: the head of a human tracking target: counts its own timer, flashes,
// and passes its hits to the root as head shots.
#pragma once

#include "legacy/Target.h"

class TargetHumanTrack;
class TargetHumanBodyTrack;

class TargetHumanHeadTrack : public Target {
public:
    void Init() override { scoreTimer = 0; }
    TargetHumanTrack* parent = nullptr;
    TargetHumanBodyTrack* other = nullptr;

protected:
    void Update() override;
    void FixedUpdate() override { StepFlash(); }
    void Hit(float angle) override;
};
