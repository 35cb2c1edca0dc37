// ReplayManager: the running recordings and playbacks, stepped by one LateUpdate hook.
#include "engine/replay/ReplayManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/replay/internal/ReplayFormat.h"

namespace engine {
namespace {

namespace rf = replayformat;

// After every other LateUpdate hook, so recorded and played-back state is the frame's last word.
constexpr int kHookOrder = 1 << 24;
// Warnings per recording or playback; a broken hook must not flood the log every frame.
constexpr int kMaxWarnings = 16;
// Frame times come from the same sums on both sides; this only absorbs rounding.
constexpr double kTimeSlack = 1e-9;

// One recording session. It stays in the State table after it stops, with `running` false, until
// ReleaseUnusedResources, so its frame count can still be asked for.
struct Recording {
    uint32_t id = 0;
    bool running = true;
    std::shared_ptr<ReplayScene> scene;
    std::shared_ptr<ReplayTarget> target;
    ReplayRecordOptions options;
    rf::Header header;
    std::vector<rf::StoredChunk> chunks;
    ReplayWriter chunk;  // frames of the chunk being filled, uncompressed
    // Already included in `frameCount`; CloseChunk subtracts it to find where the chunk starts.
    uint32_t framesInChunk = 0;
    uint32_t frameCount = 0;
    std::vector<uint32_t> known;  // ids the recording holds as present, ascending
    std::set<uint32_t> warnedNoPrefab;
    bool started = false;
    int stepFrame = -1;  // the engine frame whose time `elapsed` holds
    double elapsed = 0;
    double lastRecorded = 0;
    // With a fixed rate, the earliest time the next frame is due.
    double nextTime = 0;
    int warnings = 0;
};

// A recorded object and the playback scene's object that receives its state.
struct Bound {
    Ref<GameObject> object;
    std::vector<Ref<ReplayRecordableBehaviour>> behaviours;
    bool spawned = false;  // made by this playback
    bool warnedParts = false;
};

// One playback session. The file stays packed in memory, and chunks are decoded as playback
// reaches them.
struct Playback {
    uint32_t id = 0;
    bool running = true;
    std::shared_ptr<ReplayScene> scene;
    ReplayPlaybackOptions options;
    rf::File file;
    // Filled by FrameAt and emptied from the front by TrimDecoded.
    std::map<size_t, std::shared_ptr<rf::DecodedChunk>> decoded;  // by chunk index
    std::map<uint32_t, Bound> bound;                              // by recorded id
    std::vector<std::function<void()>> endListeners;
    // Each behaviour's state from before the playback, taken only with `restoreScene`.
    std::vector<std::pair<Ref<ReplayRecordableBehaviour>, std::vector<uint8_t>>> snapshot;
    // Kept apart from `bound`, which loses its entry when an object despawns. Only Restore
    // destroys what is listed here, so without `restoreScene` objects still present at the end
    // stay in the scene.
    std::vector<Ref<GameObject>> spawnedObjects;
    std::set<std::string> warnedPrefabs;
    bool started = false;
    double time = 0;
    uint32_t next = 0;     // the next recorded frame to apply
    // Signed and wider than a frame index, so -1 can mean that nothing has been applied yet.
    int64_t applied = -1;  // the last recorded frame applied
    int warnings = 0;
};

// Recordings and playbacks draw ids from one counter, so a handle matches at most one of the two
// tables. Ids start at 1.
struct State {
    uint32_t nextId = 1;
    std::map<uint32_t, std::shared_ptr<Recording>> recordings;
    std::map<uint32_t, std::shared_ptr<Playback>> playbacks;
    int hookId = -1;
};

State& S();

template <class Session>
void Warn(Session& s, const std::string& message) {
    if (s.warnings++ < kMaxWarnings) Log::Warning("Replay: " + message);
}

// ---------------------------------------------------------------- recording

void CloseChunk(Recording& r) {
    // An empty chunk must not be stored, because Decode rejects it.
    if (r.framesInChunk == 0) return;
    rf::StoredChunk c;
    // RecordFrame has already counted the chunk's frames: with 250 recorded and 50 in this chunk,
    // it starts at frame 200.
    c.firstFrame = r.frameCount - r.framesInChunk;
    c.frameCount = r.framesInChunk;
    c.stored = rf::Pack(r.chunk.Data(), r.target->Compression());
    r.chunks.push_back(std::move(c));
    r.chunk.Clear();
    r.framesInChunk = 0;
}

// Compares the live objects with `known` to find which ids left and which joined, then writes the
// state of every live object. The recording itself changes only at the end, once all hooks have
// run.
void RecordFrame(Recording& r) {
    // Built apart and appended whole: a hook that stops this recording leaves no half frame.
    ReplayWriter frame;
    frame.WriteDouble(r.elapsed);
    std::vector<ReplayScene::Entry> live = r.scene->LiveEntries();
    std::vector<uint32_t> ids;
    // The set difference and binary search below need these ids ascending, so the order of
    // LiveEntries matters here.
    for (const auto& e : live) ids.push_back(e.id);
    std::vector<uint32_t> gone;
    // With known ids 1, 2, 4 and live ids 1, 4, 5, `gone` is 2 and `born` is 5.
    std::set_difference(r.known.begin(), r.known.end(), ids.begin(), ids.end(),
                        std::back_inserter(gone));
    frame.WriteUInt(uint32_t(gone.size()));
    for (uint32_t id : gone) frame.WriteUInt(id);

    // Points into `live`, which must stay unchanged until the spawns are written.
    std::vector<const ReplayScene::Entry*> born;
    for (const auto& e : live)
        if (!std::binary_search(r.known.begin(), r.known.end(), e.id)) born.push_back(&e);
    frame.WriteUInt(uint32_t(born.size()));
    for (const ReplayScene::Entry* e : born) {
        frame.WriteUInt(e->id);
        frame.WriteString(e->prefabId);
        // The insert succeeds only the first time, giving one warning per object. The spawn is
        // written either way.
        if (e->prefabId.empty() && r.warnedNoPrefab.insert(e->id).second) {
            GameObject* go = e->object.Get();
            Warn(r, "'" + (go ? go->Name() : std::string()) +
                        "' joined the recording without a template id; playback cannot "
                        "recreate it");
        }
    }

    ReplayWriter part;
    part.SetFrame(int(r.frameCount), r.elapsed);
    frame.WriteUInt(uint32_t(live.size()));
    for (const auto& e : live) {
        frame.WriteUInt(e.id);
        frame.WriteUInt(uint32_t(e.behaviours.size()));
        for (const auto& ref : e.behaviours) {
            ReplayRecordableBehaviour* b = ref.Get();
            // A missing behaviour still takes its slot, because playback matches parts to
            // behaviours by position.
            if (!b) {
                frame.WriteUInt(rf::kAbsent);
                continue;
            }
            part.Clear();
            try {
                // The hook writes into a separate buffer, so one that throws halfway leaves no
                // partial bytes in the frame, and the length is known before the data is appended.
                b->OnReplaySerialize(part);
            } catch (const std::exception& ex) {
                Warn(r, std::string("a recording hook failed: ") + ex.what());
                frame.WriteUInt(rf::kAbsent);
                continue;
            }
            // StopRecording, called from the hook, has already encoded and written the recording,
            // so this frame is dropped.
            if (!r.running) return;
            frame.WriteUInt(uint32_t(part.Size()));
            frame.WriteBytes(part.Data());
        }
    }
    // Also catches a hook that stopped the recording and then threw, since the catch branch skips
    // the check inside the loop.
    if (!r.running) return;
    r.chunk.WriteBytes(frame.Data());
    r.known = std::move(ids);
    ++r.frameCount;
    ++r.framesInChunk;
    // Tested after the append, so a chunk holds at least one frame and can exceed the byte limit
    // by part of its last one.
    if (r.framesInChunk >= uint32_t(r.target->ChunkFrames()) ||
        r.chunk.Size() >= rf::kCloseChunkBytes)
        CloseChunk(r);
}

// Advances the recording's own clock and records a frame if one is due. The first step leaves the
// clock at 0, whatever the frame's delta time.
void StepRecording(Recording& r) {
    if (!r.started) {
        r.started = true;
        r.elapsed = 0;
    } else {
        r.elapsed += Time::DeltaTime();
    }
    // Tells StopRecording whether this engine frame's delta time is already in `elapsed`.
    r.stepFrame = Time::FrameCount();
    // At a rate of 0, every step on which time has advanced is recorded.
    float rate = r.header.recordRate;
    bool due;
    if (r.frameCount == 0)
        due = true;
    else if (r.elapsed <= r.lastRecorded)
        due = false;  // paused: nothing has moved since the last recorded frame
    else
        due = rate <= 0 || r.elapsed + kTimeSlack >= r.nextTime;
    if (!due) return;
    RecordFrame(r);
    if (!r.running) return;
    r.lastRecorded = r.elapsed;
    if (rate > 0) {
        double interval = 1.0 / rate;
        // Advancing from the planned time rather than the actual one keeps the average rate. At 10
        // per second, a frame recorded at 0.12 leaves the next due at 0.2, not 0.22. After a stall
        // until 0.55 the plan would be 0.3, already past, so it restarts at 0.65 instead of
        // recording a burst.
        r.nextTime += interval;
        if (r.nextTime <= r.elapsed) r.nextTime = r.elapsed + interval;
    }
}

// The partly filled chunk must be closed first, or the header would count frames that no chunk
// holds. The chunk memory is freed here because the stopped session may stay in the table for
// long.
std::vector<uint8_t> FinishRecording(Recording& r) {
    CloseChunk(r);
    r.header.frameCount = r.frameCount;
    std::vector<uint8_t> bytes = rf::Encode(r.header, r.chunks);
    r.chunks.clear();
    r.chunks.shrink_to_fit();
    return bytes;
}

// ---------------------------------------------------------------- playback

struct FrameRef {
    std::shared_ptr<rf::DecodedChunk> chunk;  // keeps the frame's bytes alive
    const rf::Frame* frame = nullptr;
};

// Finds the chunk holding a recorded frame and decodes it on first use. `index` must be below the
// file's frame count. With chunks starting at 0, 100 and 200, index 150 gives chunk 1 and its
// frame 50.
FrameRef FrameAt(Playback& p, uint32_t index) {
    const auto& chunks = p.file.chunks;
    auto it =
        std::upper_bound(chunks.begin(), chunks.end(), index,
                         [](uint32_t i, const rf::StoredChunk& c) { return i < c.firstFrame; });
    // The search returns the first chunk that starts after `index`. The first chunk starts at 0,
    // so there is always one before it.
    size_t chunkIndex = size_t(it - chunks.begin()) - 1;
    // Creates an empty slot if the chunk is not decoded yet. The -1.0 below skips the gap check,
    // as the previous chunk's last time is not at hand.
    auto& slot = p.decoded[chunkIndex];
    // Checked whole when the playback began, so this decodes without error; the times were
    // checked then too.
    if (!slot) slot = rf::DecodeChunk(chunks[chunkIndex], p.file.header.compression, -1.0);
    return {slot, &slot->frames[index - chunks[chunkIndex].firstFrame]};
}

// Drops chunks before the one holding the last applied frame. That one stays, since Interpolate
// still reads from it until the next frame is applied.
void TrimDecoded(Playback& p) {
    if (p.applied < 0) return;
    const auto& chunks = p.file.chunks;
    uint32_t index = uint32_t(p.applied);
    auto it =
        std::upper_bound(chunks.begin(), chunks.end(), index,
                         [](uint32_t i, const rf::StoredChunk& c) { return i < c.firstFrame; });
    size_t keepFrom = size_t(it - chunks.begin()) - 1;
    std::erase_if(p.decoded, [keepFrom](const auto& kv) { return kv.first < keepFrom; });
}

// The reader covers this part alone. An exception from the hook becomes a warning, so the
// remaining behaviours still get their state.
void Deserialize(Playback& p, ReplayRecordableBehaviour& b, const rf::Part& part, int index,
                 double time) {
    ReplayReader reader(part.bytes);
    reader.SetFrame(index, time);
    try {
        b.OnReplayDeserialize(reader);
    } catch (const std::exception& ex) {
        Warn(p, std::string("a playback hook failed: ") + ex.what());
    }
}

// Despawns come first, then spawns, then states, so an object created in this frame receives its
// state in the same call.
void ApplyFrame(Playback& p, const rf::Frame& f, uint32_t index) {
    for (uint32_t id : f.despawns) {
        auto it = p.bound.find(id);
        if (it == p.bound.end()) continue;
        // Objects that belong to the scene itself are only unbound, not destroyed.
        if (it->second.spawned)
            if (GameObject* go = it->second.object.Get()) Object::Destroy(go);
        p.bound.erase(it);
    }
    for (const rf::Spawn& s : f.spawns) {
        if (p.bound.count(s.id)) continue;
        const Prefab* prefab = p.scene->FindPrefab(s.prefabId);
        if (!prefab) {
            // Warns once per template; without a binding, the object's states are passed over
            // below.
            if (p.warnedPrefabs.insert(s.prefabId).second)
                Warn(p, "no template '" + s.prefabId + "' to recreate a recorded object");
            continue;
        }
        GameObject* go = Instantiate(*prefab);
        if (!p.running) return;
        if (!go) continue;
        p.spawnedObjects.emplace_back(go);
        // The order of the collected behaviours decides which recorded part each one receives.
        p.bound[s.id] = Bound{go, ReplayScene::CollectBehaviours(*go), true};
    }
    for (const rf::ObjectState& o : f.objects) {
        auto it = p.bound.find(o.id);
        if (it == p.bound.end()) continue;
        Bound& b = it->second;
        // A mismatch is reported once per object, and the leading parts both sides have are still
        // applied.
        if (b.behaviours.size() != o.parts.size() && !b.warnedParts) {
            b.warnedParts = true;
            GameObject* go = b.object.Get();
            Warn(p, "'" + (go ? go->Name() : std::string()) + "' has " +
                        std::to_string(b.behaviours.size()) + " recorded parts, the recording " +
                        std::to_string(o.parts.size()));
        }
        // A copy: a hook may spawn or stop, changing the table under us.
        std::vector<Ref<ReplayRecordableBehaviour>> behaviours = b.behaviours;
        size_t n = std::min(behaviours.size(), o.parts.size());
        for (size_t i = 0; i < n; ++i) {
            ReplayRecordableBehaviour* beh = behaviours[i].Get();
            if (!beh || !o.parts[i].present) continue;
            Deserialize(p, *beh, o.parts[i], int(index), f.time);
            if (!p.running) return;
        }
    }
}

// Blends between two neighbouring recorded frames, with `t` running from 0 at `a` to 1 at `b`.
// Both lists ascend by id, so one pass pairs them: ids 1, 3, 4 against 1, 4, 5 blend only 1 and 4.
void Interpolate(Playback& p, const rf::Frame& a, const rf::Frame& b, float t) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.objects.size() && j < b.objects.size()) {
        const rf::ObjectState& from = a.objects[i];
        const rf::ObjectState& to = b.objects[j];
        if (from.id < to.id) {
            ++i;
            continue;
        }
        if (to.id < from.id) {
            ++j;
            continue;
        }
        ++i;
        ++j;
        auto it = p.bound.find(from.id);
        if (it == p.bound.end()) continue;
        // Copied because a hook may stop the playback, which clears `bound`.
        std::vector<Ref<ReplayRecordableBehaviour>> behaviours = it->second.behaviours;
        size_t n = std::min({behaviours.size(), from.parts.size(), to.parts.size()});
        for (size_t k = 0; k < n; ++k) {
            ReplayRecordableBehaviour* beh = behaviours[k].Get();
            // Blending needs the state from both frames; with one absent, the behaviour keeps what
            // ApplyFrame gave it.
            if (!beh || !from.parts[k].present || !to.parts[k].present) continue;
            ReplayReader ra(from.parts[k].bytes);
            ReplayReader rb(to.parts[k].bytes);
            try {
                beh->OnReplayInterpolate(ra, rb, t);
            } catch (const std::exception& ex) {
                Warn(p, std::string("a playback hook failed: ") + ex.what());
            }
            if (!p.running) return;
        }
    }
}

// Gives the scene's behaviours their saved state back, then destroys the objects this playback
// created. It works on a moved-out snapshot, so hooks cannot disturb the loop.
void Restore(Playback& p) {
    auto snapshot = std::move(p.snapshot);
    for (auto& [ref, bytes] : snapshot)
        if (ReplayRecordableBehaviour* b = ref.Get()) {
            ReplayReader reader(bytes);
            try {
                b->OnReplayDeserialize(reader);
            } catch (const std::exception& ex) {
                Warn(p, std::string("restoring the scene failed: ") + ex.what());
            }
        }
    for (auto& ref : p.spawnedObjects)
        if (GameObject* go = ref.Get()) Object::Destroy(go);
}

// Stops the playback; `ended` runs the end listeners.
void Finish(Playback& p, bool ended) {
    // Makes the end happen once. `running` is cleared before any hook runs, so a hook that stops
    // this playback again has no effect.
    if (!p.running) return;
    p.running = false;
    if (p.options.restoreScene) Restore(p);
    p.snapshot.clear();
    p.spawnedObjects.clear();
    p.decoded.clear();
    p.bound.clear();
    // Listeners run last, when the playback is already cleared, and may begin a new one. A
    // playback that was stopped drops them without calling them.
    auto listeners = std::move(p.endListeners);
    p.endListeners.clear();
    if (!ended) return;
    for (auto& listener : listeners) {
        try {
            if (listener) listener();
        } catch (const std::exception& ex) {
            Log::Exception(ex.what());
        }
    }
}

// Advances the clock, applies every recorded frame that has come due, then blends toward the next
// one.
void StepPlayback(Playback& p) {
    if (!p.started) {
        p.started = true;
        p.time = 0;
    } else {
        p.time += Time::DeltaTime();
    }
    uint32_t total = p.file.header.frameCount;
    try {
        // Frames are applied one by one even after a long step, since each may carry spawns and
        // despawns. With frames at 0, 0.1, 0.2 and 0.3 and the clock at 0.25, the first three are
        // applied and the blend between the last two uses t = 0.5.
        while (p.next < total) {
            // Holding the FrameRef keeps the frame alive if a hook stops the playback, which
            // empties `p.decoded`.
            FrameRef f = FrameAt(p, p.next);
            if (f.frame->time > p.time + kTimeSlack) break;
            ApplyFrame(p, *f.frame, p.next);
            if (!p.running) return;
            p.applied = p.next;
            ++p.next;
        }
        if (p.applied >= 0 && p.next < total) {
            FrameRef a = FrameAt(p, uint32_t(p.applied));
            FrameRef b = FrameAt(p, p.next);
            double span = b.frame->time - a.frame->time;
            // Two frames may share a time, which would divide by zero. The clamp covers a frame
            // applied slightly early through `kTimeSlack`, where the quotient would be just below
            // 0.
            float t =
                span > 0 ? float(std::clamp((p.time - a.frame->time) / span, 0.0, 1.0)) : 0.0f;
            Interpolate(p, *a.frame, *b.frame, t);
            if (!p.running) return;
        }
        TrimDecoded(p);
    } catch (const std::exception& ex) {
        // Cannot happen for a checked file; should it, the playback ends rather than leaving
        // its owner waiting for an end that never comes.
        Log::Exception(ex.what());
        Finish(p, true);
        return;
    }
    // The playback ends in the same step that applies its last frame; a file with no frames ends
    // on the first step.
    if (p.next >= total) Finish(p, true);
}

// ---------------------------------------------------------------- the hook

void Tick() {
    State& s = S();
    // Snapshots: a hook or listener may begin or stop sessions while these run.
    std::vector<std::shared_ptr<Playback>> playbacks;
    // The shared pointers also keep a session alive if ReleaseUnusedResources is called from a
    // hook. `running` is tested again before each step because an earlier session may have stopped
    // this one.
    for (auto& [id, p] : s.playbacks)
        if (p->running) playbacks.push_back(p);
    for (auto& p : playbacks)
        if (p->running) StepPlayback(*p);
    // Collected after the playbacks have run, so recordings capture the state played back in this
    // same frame.
    std::vector<std::shared_ptr<Recording>> recordings;
    for (auto& [id, r] : s.recordings)
        if (r->running) recordings.push_back(r);
    for (auto& r : recordings)
        if (r->running) StepRecording(*r);
}

State& S() {
    // Never destroyed: sessions hold Refs whose objects may outlive static destruction order.
    static State* state = [] {
        auto* st = new State;
        // `nextId` is left alone by the reset, so handles from before it do not match sessions
        // begun later.
        Runtime::AddResetListener([st] {
            // Frame hooks are already cleared by the reset.
            st->recordings.clear();
            st->playbacks.clear();
            st->hookId = -1;
        });
        return st;
    }();
    return *state;
}

// One hook serves all sessions. The reset listener sets the id back to -1, so the next session
// registers it again.
void EnsureHook() {
    State& s = S();
    if (s.hookId < 0) s.hookId = Frame::AddHook(FramePhase::LateUpdate, Tick, kHookOrder);
}

// The pointer is borrowed from the table and lasts only while the entry does; do not hold it
// across calls that may run hooks.
Recording* RunningRecording(ReplayHandle h) {
    auto& m = S().recordings;
    auto it = m.find(h.id);
    return it != m.end() && it->second->running ? it->second.get() : nullptr;
}

Playback* RunningPlayback(ReplayHandle h) {
    auto& m = S().playbacks;
    auto it = m.find(h.id);
    return it != m.end() && it->second->running ? it->second.get() : nullptr;
}

}  // namespace

// Checks its arguments and registers the session; the first frame is recorded by the next Tick,
// not here.
ReplayHandle ReplayManager::BeginRecording(std::shared_ptr<ReplayScene> scene,
                                           std::shared_ptr<ReplayTarget> target,
                                           const ReplayRecordOptions& options) {
    State& s = S();
    if (!scene) throw ReplayError("Replay: no scene to record");
    if (!target) throw ReplayError("Replay: no target to record to");
    if (!target->CanWrite())
        throw ReplayError("Replay: the target is read-only: " + target->Describe());
    if (scene->IsEmpty() && !options.allowEmptyScene)
        throw ReplayError("Replay: the scene to record is empty");

    auto r = std::make_shared<Recording>();
    r->scene = std::move(scene);
    r->target = std::move(target);
    r->options = options;
    r->header.compression = r->target->Compression();
    r->header.recordRate =
        options.recordRate > 0 && std::isfinite(options.recordRate) ? options.recordRate : 0.0f;
    r->header.chunkFrames = uint32_t(r->target->ChunkFrames());
    // Objects of the scene itself are matched at playback; templated ones are spawned in the
    // first frame, since a playback scene does not have them.
    for (const auto& e : r->scene->LiveEntries()) {
        // Listing an object in `known` keeps it out of the first frame's spawns. With scene
        // objects 1 and 2 and a templated object 7, that frame spawns only 7.
        if (!e.prefabId.empty()) continue;
        GameObject* go = e.object.Get();
        r->header.sceneObjects.push_back({e.id, go ? go->Name() : std::string()});
        r->known.push_back(e.id);
    }
    // Writes a recording without chunks straight away. The session is not registered yet, so if
    // this throws, none is left behind.
    if (options.cleanRecording) r->target->WriteAll(rf::Encode(r->header, {}));

    r->id = s.nextId++;
    s.recordings[r->id] = r;
    EnsureHook();
    return {r->id};
}

// Ends the recording and writes it to its target. False means the handle has no running recording.
bool ReplayManager::StopRecording(ReplayHandle handle) {
    auto& m = S().recordings;
    auto it = m.find(handle.id);
    if (it == m.end() || !it->second->running) return false;
    // Keeps the session alive should a hook called below release it from the table.
    std::shared_ptr<Recording> r = it->second;
    if (r->options.recordFinalFrame) {
        // Before this frame's LateUpdate the recording's time is still the last frame's.
        double now = r->started && r->stepFrame != Time::FrameCount()
                         ? r->elapsed + Time::DeltaTime()
                         : r->elapsed;
        r->options.recordFinalFrame = false;  // once, even if a hook stops it again
        // Adds a last frame only if time has moved since the previous one. If that was at 2.00 and
        // this frame's delta is 0.02, the extra frame is stamped 2.02.
        if (r->frameCount == 0 || now > r->lastRecorded) {
            r->elapsed = now;
            RecordFrame(*r);
        }
    }
    if (!r->running) return true;  // a recording hook stopped (and wrote) it meanwhile
    r->running = false;
    std::vector<uint8_t> bytes = FinishRecording(*r);
    r->target->WriteAll(bytes);
    return true;
}

// Reads, decodes and validates the whole file before binding anything, so a corrupt one throws
// with the scene untouched.
ReplayHandle ReplayManager::BeginPlayback(std::shared_ptr<ReplayTarget> target,
                                          std::shared_ptr<ReplayScene> scene,
                                          const ReplayPlaybackOptions& options) {
    State& s = S();
    if (!scene) throw ReplayError("Replay: no scene to play back into");
    if (!target) throw ReplayError("Replay: no target to play back from");
    if (scene->IsEmpty() && !options.allowEmptyScene)
        throw ReplayError("Replay: the scene to play back into is empty");

    auto p = std::make_shared<Playback>();
    {
        // Decode copies what it needs, so the raw bytes can be freed at the end of this block.
        std::vector<uint8_t> bytes = target->ReadAll();
        p->file = rf::Decode(bytes);
    }
    rf::Validate(p->file);
    p->scene = std::move(scene);
    p->options = options;

    std::vector<ReplayScene::Entry> own;
    // Only objects without a template are matched up here; the recording spawns the templated ones
    // itself.
    for (auto& e : p->scene->LiveEntries())
        if (e.prefabId.empty()) own.push_back(std::move(e));
    const auto& recorded = p->file.header.sceneObjects;
    if (own.size() != recorded.size())
        Warn(*p, "the recording holds " + std::to_string(recorded.size()) +
                     " scene objects, the playback scene " + std::to_string(own.size()));
    // Objects are paired by position, not by id or name. If the recording lists ids 10 and 11 and
    // the scene has 3 and 4, states for 10 go to object 3. A differing name only warns, and
    // surplus objects on either side stay unpaired.
    for (size_t k = 0; k < std::min(own.size(), recorded.size()); ++k) {
        GameObject* go = own[k].object.Get();
        if (go && go->Name() != recorded[k].name)
            Warn(*p, "recorded scene object '" + recorded[k].name + "' plays back into '" +
                         go->Name() + "'");
        p->bound[recorded[k].id] = Bound{own[k].object, own[k].behaviours, false};
    }
    // Taken before the first step changes anything. A behaviour whose hook throws gets no snapshot
    // entry and is not restored.
    if (options.restoreScene) {
        for (const auto& [id, b] : p->bound)
            for (const auto& ref : b.behaviours)
                if (ReplayRecordableBehaviour* beh = ref.Get()) {
                    ReplayWriter w;
                    try {
                        beh->OnReplaySerialize(w);
                    } catch (const std::exception& ex) {
                        Warn(*p, std::string("keeping the scene failed: ") + ex.what());
                        continue;
                    }
                    p->snapshot.emplace_back(ref, w.Data());
                }
    }

    p->id = s.nextId++;
    s.playbacks[p->id] = p;
    EnsureHook();
    return {p->id};
}

// Ends the playback early: the scene is restored if that was asked for, but end listeners are not
// called.
bool ReplayManager::StopPlayback(ReplayHandle handle) {
    auto& m = S().playbacks;
    auto it = m.find(handle.id);
    if (it == m.end() || !it->second->running) return false;
    std::shared_ptr<Playback> p = it->second;
    Finish(*p, false);
    return true;
}

// Returns false once the playback is over, as the listener would never be called.
bool ReplayManager::AddPlaybackEndListener(ReplayHandle handle, std::function<void()> listener) {
    Playback* p = RunningPlayback(handle);
    if (!p || !listener) return false;
    p->endListeners.push_back(std::move(listener));
    return true;
}

bool ReplayManager::IsRecording() {
    for (auto& [id, r] : S().recordings)
        if (r->running) return true;
    return false;
}

bool ReplayManager::IsRecording(ReplayHandle handle) {
    return RunningRecording(handle) != nullptr;
}

bool ReplayManager::IsReplaying() {
    for (auto& [id, p] : S().playbacks)
        if (p->running) return true;
    return false;
}

bool ReplayManager::IsReplaying(ReplayHandle handle) {
    return RunningPlayback(handle) != nullptr;
}

// Also answers for stopped sessions until they are released. For a playback this is the file's
// total, not its progress.
int ReplayManager::FrameCount(ReplayHandle handle) {
    State& s = S();
    if (auto it = s.recordings.find(handle.id); it != s.recordings.end())
        return int(it->second->frameCount);
    if (auto it = s.playbacks.find(handle.id); it != s.playbacks.end())
        return int(it->second->file.header.frameCount);
    return 0;
}

// Unlike FrameCount, gives 0 as soon as the session has stopped.
double ReplayManager::ElapsedTime(ReplayHandle handle) {
    if (Recording* r = RunningRecording(handle)) return r->elapsed;
    if (Playback* p = RunningPlayback(handle)) return p->time;
    return 0;
}

// Forgets stopped sessions, after which FrameCount returns 0 for their handles. Running playbacks
// only lose decoded chunks they have already passed.
void ReplayManager::ReleaseUnusedResources() {
    State& s = S();
    std::erase_if(s.recordings, [](const auto& kv) { return !kv.second->running; });
    std::erase_if(s.playbacks, [](const auto& kv) { return !kv.second->running; });
    for (auto& [id, p] : s.playbacks) TrimDecoded(*p);
}

}  // namespace engine
