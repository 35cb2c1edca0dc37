// TargetHumanBodyTrack: the body of a human tracking target: counts its own timer, flashes
// (its idle look is the body's), and passes its hits to the root as body shots.
#pragma once

#include "legacy/Target.h"

class TargetHumanTrack;
class TargetHumanHeadTrack;

class TargetHumanBodyTrack : public Target {
public:
    void Init() override { scoreTimer = 0; }
    TargetHumanTrack* parent = nullptr;
    TargetHumanHeadTrack* other = nullptr;

protected:
    void Update() override;
    void FixedUpdate() override { StepFlash(TargetRenderer::TargetType::Body); }
    void Hit(float angle) override;
};
