// StrafeStep: the timed reversal of the strafing legacy targets.
#include "legacy/targets/StrafeStep.h"

#include "game/targets/behaviours/MovementRules.h"

// Moves a target along x only, between edges centred on world x = 0 rather than on its spawn. The
// caller owns direction and turnTimer, and both carry over from one step to the next.
void StrafeStep::Step(engine::Transform& t, float moveRange, float speed,
                      engine::Vector2 turnTimeRange, int& direction, float& turnTimer, float dt,
                      bool redrawAtEdge) {
    engine::Vector3 p = t.Position();
    engine::Vector2 bounds{-moveRange / 2, moveRange / 2};
    float x = MovementRules::ApplyEdge(p.x, bounds, direction);
    if (redrawAtEdge && x != p.x) turnTimer = MovementRules::Draw(turnTimeRange);
    turnTimer -= dt;
    // With a moveRange of 10 a timed flip needs x between -4 and 4. Nearer an edge an expired
    // timer just stays negative, and the flip comes once x is back inside.
    if (x > bounds.x + 1 && x < bounds.y - 1 && turnTimer < 0) {
        turnTimer = MovementRules::Draw(turnTimeRange);
        direction = -direction;
    }
    t.SetPosition({x + float(direction) * speed * dt, p.y, p.z});
}
