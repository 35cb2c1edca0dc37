// ReplayHpBar: records a target's HP bar value and plays it back onto the bar.
#pragma once

#include "engine/core/Object.h"
#include "engine/replay/ReplayRecordableBehaviour.h"
#include "game/results/ReplayFloatSerializer.h"

class TargetHpBar;

class ReplayHpBar : public engine::ReplayRecordableBehaviour {
public:
    // Wired by the template; the bar of the same object when left unset.
    engine::Ref<TargetHpBar> hpBar;
    ReplayFloatSerializer sharedSerializer;

    void OnReplaySerialize(engine::ReplayWriter& writer) override;
    // Sets the bar to the recorded value and turns it to the camera.
    void OnReplayDeserialize(engine::ReplayReader& reader) override;

protected:
    bool WantsUpdates() const override { return false; }

private:
    TargetHpBar* Bar();
};
