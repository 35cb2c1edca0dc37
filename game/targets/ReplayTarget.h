// ReplayTarget: the replay part on a target's root; it records nothing of its own.
#pragma once

#include "engine/core/Object.h"
#include "engine/replay/ReplayRecordableBehaviour.h"
#include "game/results/ReplayIntSerializer.h"
#include "game/targets/TargetBehaviourFlags.h"

class TargetBase;

// The target's motion is recorded by the replay transforms of its parts (set by its behaviour
// flags); this part only tells that the target took part in a recorded frame.
class ReplayTarget : public engine::ReplayRecordableBehaviour {
public:
    ReplayIntSerializer intSerializer;
    engine::Ref<TargetBase> target;
    bool serialized = false;

    void OnReplaySerialize(engine::ReplayWriter&) override { serialized = true; }
    void OnReplayDeserialize(engine::ReplayReader&) override { serialized = true; }
    void SetReplayFlagsFromBehaviour(const TargetBehaviourFlags&) {}

protected:
    bool WantsUpdates() const override { return false; }
};
