// ReplayManager: starts and stops recordings and playbacks, and steps them every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/replay/ReplayScene.h"
#include "engine/replay/ReplayTarget.h"

namespace engine {

// A recording or playback that cannot start: an empty scene, a read-only target.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayHandle {
    uint32_t id = 0;  // 0: none
    bool IsValid() const { return id != 0; }
    bool operator==(const ReplayHandle&) const = default;
};

struct ReplayRecordOptions {
    // Replace what the target holds with an empty recording at once, so that an earlier
    // recording never outlives the start of this one; otherwise the target is untouched until
    // StopRecording.
    bool cleanRecording = true;
    bool allowEmptyScene = false;
    // Recorded frames per second of scaled time; 0 records every engine frame. Frames in
    // between are not recorded: a behaviour that gathers events carries them to the next
    // recorded frame.
    float recordRate = 30.0f;
    // StopRecording first records the state as it is then, as one more frame at the current
    // frame's time, unless that time was recorded already: events and values of the last
    // moments before a stop are kept even between two due frames.
    bool recordFinalFrame = false;
};

struct ReplayPlaybackOptions {
    bool allowEmptyScene = false;
    // When the playback stops or ends, put the scene's own objects back as they were when it
    // began (through their own hooks) and destroy the objects the playback spawned.
    bool restoreScene = false;
};

// Recording and playback both run in the LateUpdate phase, after every component's
// LateUpdate: a recorded frame holds the frame's final state, and played-back state is what
// the frame renders. The first recorded (or played) frame is the first LateUpdate after Begin,
// at time 0; time then advances by the scaled frame time, so a pause stops both.
class ReplayManager {
public:
    // Throws ReplayError (empty scene, read-only target) or IoError (a clean recording that
    // cannot be written); nothing is started then.
    static ReplayHandle BeginRecording(std::shared_ptr<ReplayScene> scene,
                                       std::shared_ptr<ReplayTarget> target,
                                       const ReplayRecordOptions& options = {});
    // Writes the whole recording to its target (atomically for a file). False, with nothing
    // written, when the handle is not a running recording. The recording ends even when the
    // write throws IoError.
    static bool StopRecording(ReplayHandle handle);

    // Reads and checks the whole recording first: throws IoError (nothing to read),
    // CorruptDataError (malformed or truncated) or ReplayError (empty scene); nothing is
    // started then. The scene's objects without a template id are matched, in id order, to the
    // recorded scene objects; spawned objects are recreated from the scene's templates.
    static ReplayHandle BeginPlayback(std::shared_ptr<ReplayTarget> target,
                                      std::shared_ptr<ReplayScene> scene,
                                      const ReplayPlaybackOptions& options = {});
    // False when the handle is not a running playback. End listeners do not run.
    static bool StopPlayback(ReplayHandle handle);
    // Runs once, in the frame the last recorded frame is applied; the playback has stopped by
    // then. False when the handle is not a running playback.
    static bool AddPlaybackEndListener(ReplayHandle handle, std::function<void()> listener);

    static bool IsRecording();
    static bool IsRecording(ReplayHandle handle);
    static bool IsReplaying();
    static bool IsReplaying(ReplayHandle handle);

    // Recorded frames so far (recording) or in the file (playback); 0 for an unknown handle.
    static int FrameCount(ReplayHandle handle);
    // Scaled seconds since the first frame of a running recording or playback.
    static double ElapsedTime(ReplayHandle handle);

    // Forgets stopped recordings and playbacks and drops decoded chunks that running
    // playbacks have passed.
    static void ReleaseUnusedResources();
};

}  // namespace engine
