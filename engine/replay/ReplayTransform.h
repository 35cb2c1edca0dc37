// ReplayTransform: the built-in recorder of an object's local transform and active state.
#pragma once

#include "engine/replay/ReplayRecordableBehaviour.h"

namespace engine {

// Position, rotation and scale are interpolated between recorded frames; the active state is
// that of the last recorded frame reached. The switches may change during a recording: each
// frame records which parts it holds.
class ReplayTransform : public ReplayRecordableBehaviour {
public:
    bool recordPosition = true;
    bool recordRotation = true;
    bool recordScale = true;
    bool recordActive = true;

    void OnReplaySerialize(ReplayWriter& writer) override;
    // A non-finite value or an unknown part flag is corrupt data.
    void OnReplayDeserialize(ReplayReader& reader) override;
    void OnReplayInterpolate(ReplayReader& from, ReplayReader& to, float t) override;

protected:
    bool WantsUpdates() const override { return false; }
};

}  // namespace engine
