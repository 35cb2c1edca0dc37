// TargetCircle: circles the world origin, turning round at drawn times; loses 1 HP a hit and
// a kill scores 1000 down to 500 over 5 s.
#pragma once

#include "engine/math/Vector.h"
#include "legacy/Target.h"

class TargetCircle : public Target {
public:
    void Init() override;
    // After spawning: degrees per second and the circle's radius.
    void SetMovement(float speed, float radius);

    int hp = 3;
    engine::Vector2 turnRange{1, 3};  // editor-set: seconds between reversals

    float angle = 0;  // degrees; 0 is straight along +z
    float radius = 0;
    float speed = 0;
    float timer = 0;
    bool clockwise = false;

protected:
    void Update() override;
    void Hit(float angle) override;
};
