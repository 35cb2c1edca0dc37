// StrafeStep: the timed reversal of the strafing legacy targets inside +-moveRange/2.
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

struct StrafeStep {
    // The edge rule, then the turn timer drops by dt; more than 1 unit inside both edges with
    // the timer run out, the timer is redrawn and the direction flips; then the move at
    // `speed`. With `redrawAtEdge`, reaching an edge redraws the timer too.
    static void Step(engine::Transform& t, float moveRange, float speed,
                     engine::Vector2 turnTimeRange, int& direction, float& turnTimer, float dt,
                     bool redrawAtEdge);
};
