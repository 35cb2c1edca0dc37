// ReplayRecordableBehaviour: a component whose state a replay records and plays back.
#pragma once

#include "engine/core/Component.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

namespace engine {

// Recording calls OnReplaySerialize once per recorded frame, after the frame's LateUpdate,
// whether or not the object is active. Playback calls OnReplayDeserialize once for every
// recorded frame it reaches, in order, with exactly the bytes that frame's hook wrote (two
// recorded frames passed in one playback frame give two calls; none is skipped or repeated).
// Then, every playback frame, OnReplayInterpolate gets the recorded frames on either side of
// the playback time.
class ReplayRecordableBehaviour : public Component {
public:
    virtual void OnReplaySerialize(ReplayWriter& writer) = 0;
    // Reading past what was written throws CorruptDataError; playback logs it and goes on.
    virtual void OnReplayDeserialize(ReplayReader& reader) = 0;
    // `t` runs from 0 at `from` to 1 at `to`. Nothing by default: discrete state stays as the
    // last reached frame left it.
    virtual void OnReplayInterpolate(ReplayReader& from, ReplayReader& to, float t) {
        (void)from;
        (void)to;
        (void)t;
    }
};

}  // namespace engine
