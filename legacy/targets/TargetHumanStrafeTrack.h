// TargetHumanStrafeTrack: a human tracking target strafing inside +-moveRange/2, starting
// towards -x, turning at drawn times and redrawing its turn time at an edge.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/TargetHumanTrack.h"

class TargetHumanStrafeTrack : public TargetHumanTrack {
public:
    void Init() override;
    void Hit(bool headShot, float scoreTimer) override { TrackHit(headShot, scoreTimer); }

    float speed = 3;
    float moveRange = 10;
    engine::Vector2 turnTimeRange{2, 4};
    int direction = -1;
    float turnTimer = 0;

protected:
    void Update() override;
};
