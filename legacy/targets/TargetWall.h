// TargetWall: waits 0 or 1 s invisible and unhittable, then slides towards -x and expires
// past the mirror of its spawn x; a kill scores 2000 down to 1000 over 2 s.
#pragma once

#include "legacy/Target.h"

class TargetWall : public Target {
public:
    void Init() override;

    float speed = 4;
    float startX = 0;
    float wait = 0;

protected:
    void Update() override;
    void Hit(float angle) override;

private:
    void SetShown(bool shown);
    bool shown = true;
};
