// TargetHumanHeadTrack, TargetHumanBodyTrack: the parts of the human tracking targets.
#include "legacy/TargetHumanTrack.h"
#include "legacy/targets/TargetHumanBodyTrack.h"
#include "legacy/targets/TargetHumanHeadTrack.h"

#include "engine/core/Time.h"

// Passes a hit on either part to the shared parent, with a flag for head or body and that part's
// own timer. Scoring is left to the parent; without one, a hit only sets materialCount.
void TargetHumanHeadTrack::Update() {
    scoreTimer += engine::Time::DeltaTime();
}

void TargetHumanHeadTrack::Hit(float) {
    materialCount = 4;
    if (parent) parent->Hit(true, scoreTimer);
}

void TargetHumanBodyTrack::Update() {
    scoreTimer += engine::Time::DeltaTime();
}

void TargetHumanBodyTrack::Hit(float) {
    materialCount = 4;
    if (parent) parent->Hit(false, scoreTimer);
}
