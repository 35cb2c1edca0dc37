// TargetHumanTrack: base of the two-part human tracking targets (a root with a head part and a
// body part). The parts take the hits and pass them on with their own score timers.
#pragma once

#include "engine/core/Component.h"
#include "legacy/ITargetPoolable.h"

class TargetHumanHeadTrack;
class TargetHumanBodyTrack;

class TargetHumanTrack : public engine::Component, public ITargetPoolable {
public:
    virtual void Hit(bool headShot, float scoreTimer) = 0;

    // Links both parts to each other and to this root, and resets their timers.
    void Init() override;

    int hp = 100;
    int maxHp = 100;
    int headShotMultiplier = 1;
    bool invincible = false;

    TargetHumanHeadTrack* head = nullptr;
    TargetHumanBodyTrack* body = nullptr;

protected:
    // A hit of m = head-shot multiplier (head) or 1 (body): one hit and
    // 4 x (m x 50 - trunc(clamp(timer, 0, 5) x 3)) on the counters, 4m HP off unless
    // invincible, the full-auto sound; at 0 HP the kill is reported and the root pooled.
    void TrackHit(bool headShot, float scoreTimer);
    bool IsLive() const;
};
