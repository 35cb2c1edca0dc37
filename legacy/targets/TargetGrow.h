// TargetGrow: grows from nothing to its full size over growTime, shrinks back as long, and
// expires when it is gone; a kill scores 2000 down to 1200 over 4 s.
#pragma once

#include "legacy/Target.h"

class TargetGrow : public Target {
public:
    void Init() override;
    // After spawning: seconds to full size, and the full size.
    void SetData(float growTime, float maxSize);

    float growTime = 0;
    float maxSize = 0;
    float timer = 0;  // -growTime at the start, 0 at full size, growTime when gone

protected:
    void Update() override;
    void Hit(float angle) override;
};
