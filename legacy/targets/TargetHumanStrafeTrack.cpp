// TargetHumanStrafeTrack: a strafing human tracking target.
#include "legacy/targets/TargetHumanStrafeTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "legacy/targets/StrafeStep.h"

// Leaves the movement to StrafeStep and keeps the direction and turn timer it needs between
// frames.
void TargetHumanStrafeTrack::Init() {
    TargetHumanTrack::Init();
    direction = -1;
    turnTimer = 0;
}

void TargetHumanStrafeTrack::Update() {
    // Passing true gives a fresh turn time at an edge, so an old timer cannot flip the target
    // straight back.
    StrafeStep::Step(*GetTransform(), moveRange, speed, turnTimeRange, direction, turnTimer,
                     engine::Time::DeltaTime(), true);
}
