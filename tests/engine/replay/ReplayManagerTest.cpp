// Recording a scene and playing it back into a fresh one: per-frame state, spawned objects,
// the end listener, damaged files, and the starts that are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/replay/ReplayManager.h"
#include "engine/replay/ReplayObject.h"
#include "engine/replay/ReplayTransform.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Custom state in the way a game's score recorder keeps it: values, and events raised since
// the last recorded frame, sent with the next one.
class ScoreState : public ReplayRecordableBehaviour {
public:
    int score = 0;
    float ratio = 0;
    std::string label;
    bool flag = false;
    int pendingEvents = 0;
    int eventsWritten = 0;

    int deserializeCalls = 0;
    int64_t eventsReplayed = 0;  // wide: damaged files may carry any count
    std::vector<int> framesSeen;

    // The writes must keep the order and types of the reads in OnReplayDeserialize. Events raised
    // between two recorded frames gather in pendingEvents and are cleared once written, so each
    // lands in one frame: a scene stepping 60 times a second but recorded at 20 sends about three
    // at a time. eventsWritten keeps the total that playback has to reach.
    void OnReplaySerialize(ReplayWriter& w) override {
        w.WriteInt(score);
        w.WriteFloat(ratio);
        w.WriteString(label);
        w.WriteBool(flag);
        w.WriteInt(pendingEvents);
        eventsWritten += pendingEvents;
        pendingEvents = 0;
    }
    void OnReplayDeserialize(ReplayReader& r) override {
        score = r.ReadInt();
        ratio = r.ReadFloat();
        label = r.ReadString();
        flag = r.ReadBool();
        // Added up rather than assigned, so a recorded frame that playback skips leaves the sum
        // short and one delivered twice makes it too large.
        eventsReplayed += r.ReadInt();
        ++deserializeCalls;
        framesSeen.push_back(r.FrameIndex());
    }
};

// Moves a target by itself; during playback the recorded state must win over it.
class Drift : public Component {
protected:
    // Each update lifts the target by 0.1, far more than a position comparison would let pass, so
    // playback shows the right place only if the recorded state is applied over this move.
    void Update() override { GetTransform()->Translate({0, 0.1f, 0}, Space::World); }
};

// The prefabId must equal the name PlaybackScene registers the template under, as that is how
// playback finds what to build. The object's name matters too: Take picks out targets by it.
Prefab TargetPrefab() {
    return {"Target", [](Transform* parent) {
                GameObject* go = GameObject::Create("Target", parent);
                go->AddComponent<ReplayObject>()->prefabId = "Target";
                go->AddComponent<ReplayTransform>();
                go->AddComponent<Drift>();
                return go;
            }};
}

// Plain pointers that own nothing. They are good only while the scene they were built in lives,
// and destroying an object does not reset them.
struct Built {
    GameObject* mover = nullptr;
    GameObject* light = nullptr;
    ScoreState* score = nullptr;
};

// The same objects for the live run and for playback; only the live run gets a driver.
Built BuildScene() {
    // The creation order matters: FromActiveScene gives the mover id 1 and the score id 2, the
    // same in the recorded scene and in the one that plays it back. The light has no ReplayObject,
    // so its transform is recorded as part of the mover.
    Built b;
    b.mover = GameObject::Create("Mover");
    b.mover->AddComponent<ReplayObject>();
    b.mover->AddComponent<ReplayTransform>();
    b.light = GameObject::Create("Light", b.mover->GetTransform());
    b.light->AddComponent<ReplayTransform>();
    GameObject* score = GameObject::Create("Score");
    score->AddComponent<ReplayObject>();
    b.score = score->AddComponent<ScoreState>();
    return b;
}

// The live run: the mover moves at a constant speed in scaled time, its child blinks, the
// score changes, and targets come and go.
class Driver : public Component {
public:
    // scene and built must both be set before the first step: Update reads built at once, and
    // scene from frame 10 on.
    std::shared_ptr<ReplayScene> scene;
    Built built;
    static constexpr float kSpeed = 3.0f;

protected:
    void Update() override {
        // The first update counts as time 0, so frame k stands at k frame times. With steps of
        // 1/60 s, frame 6 is at 0.1 s and x is 0.3. The rate test relies on this when it compares
        // x with kSpeed * t.
        elapsed = frame == 0 ? 0.0 : elapsed + Time::DeltaTime();
        float t = float(elapsed);
        GetTransform()->SetLocalPosition({kSpeed * t, 1.0f, -0.5f * kSpeed * t});
        GetTransform()->SetLocalRotation(Quaternion::Euler(0, 90.0f * t, 0));
        // A cycle of seven frames: on for 0 to 3, off for 4 to 6. The active flag of a child
        // therefore changes many times within one recording.
        built.light->SetActive(frame % 7 < 4);
        ScoreState& s = *built.score;
        s.score += 10;
        s.ratio = float(frame) / 100.0f;
        s.label = "frame " + std::to_string(frame);
        s.flag = frame % 2 == 1;
        // Added to, not set, because a frame that is not recorded leaves its event waiting for the
        // next one that is.
        s.pendingEvents += 1;
        // Two targets with overlapping lives: the first exists from frame 10 to 30, the second
        // from 20 to 40. The round trip test checks the counts 1, 2, 1 and 0 at frames 15, 25, 35
        // and 45.
        if (frame == 10) first = Spawn({1, 2, 3});
        if (frame == 20) second = Spawn({-4, 0, 9});
        if (frame == 30 && first) {
            // Unregister takes the object itself, so it comes before Destroy.
            scene->Unregister(*first.Get());
            Object::Destroy(first.Get());
        }
        // Gone without being unregistered: the recording notices by itself.
        if (frame == 40 && second) Object::Destroy(second.Get());
        // Counted up last, so that everything above works with the same frame number.
        ++frame;
    }

private:
    GameObject* Spawn(Vector3 at) {
        GameObject* go = Instantiate(TargetPrefab(), at);
        // The scene was gathered before the run started, so an object made later is recorded only
        // if it is registered here.
        scene->Register(*go);
        return go;
    }
    int frame = 0;
    double elapsed = 0;
    Ref<GameObject> first;
    Ref<GameObject> second;
};

struct Snapshot {
    Vector3 moverPosition;
    Quaternion moverRotation;
    bool lightActive = false;
    std::vector<Vector3> targets;
    int score = 0;
    float ratio = 0;
    std::string label;
    bool flag = false;
};

// Reads the state straight from the objects, so the same function serves the live run and the
// playback. The mover is taken in local space, the targets in world space, and the targets come in
// the order of AllObjects, which ExpectSame relies on when it compares them by index.
Snapshot Take(const Built& b) {
    Snapshot s;
    s.moverPosition = b.mover->GetTransform()->LocalPosition();
    s.moverRotation = b.mover->GetTransform()->LocalRotation();
    s.lightActive = b.light->ActiveSelf();
    // A target that Destroy has marked may still be listed, so it is left out by its flag and
    // counts as gone in the frame that destroyed it.
    for (GameObject* go : GameObject::AllObjects())
        if (go->Name() == "Target" && !go->IsDestroyRequested())
            s.targets.push_back(go->GetTransform()->Position());
    s.score = b.score->score;
    s.ratio = b.score->ratio;
    s.label = b.score->label;
    s.flag = b.score->flag;
    return s;
}

struct Recorded {
    std::shared_ptr<ReplayMemoryTarget> target;
    std::vector<Snapshot> live;  // after each engine frame
    int frameCount = 0;
    int eventsWritten = 0;
};

// Runs the driven scene for the given number of engine frames and returns the recording with a
// snapshot taken after each. A recordRate of 0 records every engine frame, so snapshot k then
// belongs to recorded frame k; at other rates the two counts differ.
Recorded RecordRun(int frames, float frameTime, float recordRate, ReplayCompression compression,
                   int chunkFrames = 8) {
    Recorded out;
    out.target =
        std::make_shared<ReplayMemoryTarget>(ReplayFileAccess::ReadWrite, compression, chunkFrames);
    // The scene lives no longer than this harness. What the caller needs is copied into out before
    // the return, and the target, held by shared_ptr, carries the recorded bytes into the next
    // harness.
    Harness harness(Harness::Options{frameTime});
    Built b = BuildScene();
    // Gathered before the first step, so it holds the mover and the score; targets come in through
    // Driver::Spawn.
    auto scene = ReplayScene::FromActiveScene();
    auto* driver = b.mover->AddComponent<Driver>();
    driver->scene = scene;
    driver->built = b;
    ReplayRecordOptions options;
    options.recordRate = recordRate;
    ReplayHandle handle = ReplayManager::BeginRecording(scene, out.target, options);
    EXPECT_TRUE(ReplayManager::IsRecording(handle));
    for (int i = 0; i < frames; ++i) {
        harness.Step();
        out.live.push_back(Take(b));
    }
    EXPECT_TRUE(ReplayManager::StopRecording(handle));
    EXPECT_FALSE(ReplayManager::IsRecording(handle));
    // A second stop returns false and does not throw, so callers need not track whether a
    // recording has already ended.
    EXPECT_FALSE(ReplayManager::StopRecording(handle));
    // The handle still answers after the stop.
    out.frameCount = ReplayManager::FrameCount(handle);
    out.eventsWritten = b.score->eventsWritten;
    return out;
}

// A playback scene: the scene's own objects, moved away from anything recorded, and the
// target template.
std::shared_ptr<ReplayScene> PlaybackScene(Built& b) {
    // A Harness must already exist, as the objects are made in its scene. There is no Driver here,
    // so whatever the scene shows of the recorded motion comes from playback.
    b = BuildScene();
    b.mover->GetTransform()->SetLocalPosition({100, 100, 100});
    // The live score is 10 after its first frame and only grows, so -1 cannot be mistaken for a
    // recorded value.
    b.score->score = -1;
    auto scene = ReplayScene::FromActiveScene();
    // Must come before playback starts: the targets are not in this scene, and this template is
    // what they are created from.
    scene->RegisterPrefab("Target", TargetPrefab());
    return scene;
}

void ExpectSame(const Snapshot& played, const Snapshot& live, int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // x and z may differ by a small rounding error. y is a constant 1 in the live run and has to
    // match exactly, as do the score, ratio, label and flag.
    EXPECT_NEAR(played.moverPosition.x, live.moverPosition.x, 1e-4f);
    EXPECT_NEAR(played.moverPosition.z, live.moverPosition.z, 1e-4f);
    EXPECT_EQ(played.moverPosition.y, live.moverPosition.y);
    EXPECT_TRUE(played.moverRotation == live.moverRotation);
    EXPECT_EQ(played.lightActive, live.lightActive);
    // Guards the indexing below. A failure here returns from this helper only, so the caller goes
    // on to its next frame while the fields below stay unchecked.
    ASSERT_EQ(played.targets.size(), live.targets.size());
    for (size_t i = 0; i < live.targets.size(); ++i)
        EXPECT_TRUE(played.targets[i] == live.targets[i]) << "target " << i;
    EXPECT_EQ(played.score, live.score);
    EXPECT_EQ(played.ratio, live.ratio);
    EXPECT_EQ(played.label, live.label);
    EXPECT_EQ(played.flag, live.flag);
}

class ReplayRoundTripTest : public ::testing::TestWithParam<ReplayCompression> {};

TEST_P(ReplayRoundTripTest, PlaybackIntoAFreshSceneMatchesEveryRecordedFrame) {
    // Long enough to pass frame 40, where the second target goes, so the recording holds both
    // spawns and both ways of removal.
    constexpr int kFrames = 50;
    Recorded rec = RecordRun(kFrames, 1.0f / 60.0f, 0.0f, GetParam());
    ASSERT_EQ(rec.frameCount, kFrames);
    // The run really had objects come and go.
    EXPECT_EQ(rec.live[15].targets.size(), 1u);
    EXPECT_EQ(rec.live[25].targets.size(), 2u);
    EXPECT_EQ(rec.live[35].targets.size(), 1u);
    EXPECT_EQ(rec.live[45].targets.size(), 0u);

    Harness harness;
    Built b;
    auto scene = PlaybackScene(b);
    ReplayHandle handle = ReplayManager::BeginPlayback(rec.target, scene);
    ASSERT_TRUE(ReplayManager::IsReplaying(handle));
    EXPECT_EQ(ReplayManager::FrameCount(handle), kFrames);
    int ends = 0;
    ASSERT_TRUE(ReplayManager::AddPlaybackEndListener(handle, [&] {
        ++ends;
        // What the game's end listener does: stopping an ended playback is harmless.
        EXPECT_FALSE(ReplayManager::StopPlayback(handle));
    }));
    // The first step already shows recorded frame 0, so step k is compared with live[k]. The end
    // is reported within the step that shows frame 49, not one step later.
    for (int k = 0; k < kFrames; ++k) {
        harness.Step();
        ExpectSame(Take(b), rec.live[size_t(k)], k);
        EXPECT_EQ(ends, k == kFrames - 1 ? 1 : 0) << "frame " << k;
    }
    EXPECT_FALSE(ReplayManager::IsReplaying(handle));
    // Ten steps past the end must neither call the listener again nor disturb the scene. The last
    // recorded frame has no targets, so there is no Drift left to move anything before the final
    // comparison.
    harness.StepFrames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(b.score->deserializeCalls, kFrames);
    EXPECT_EQ(b.score->eventsReplayed, rec.eventsWritten);
    // The playback left the scene as the recording ended (not restored).
    ExpectSame(Take(b), rec.live.back(), kFrames);
}

INSTANTIATE_TEST_SUITE_P(Compressions, ReplayRoundTripTest,
                         ::testing::Values(ReplayCompression::Optimal, ReplayCompression::None));

struct RateCase {
    const char* name;
    float recordRate;
    float recordFrameTime;
    float playFrameTime;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of RateCase.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayRateTest : public ::testing::TestWithParam<RateCase> {};

// Fewer recorded frames than engine frames, or playback frames that pass several recorded
// frames: transforms follow the recorded motion in between, and every recorded frame's custom
// state is delivered exactly once, in order, so carried events are replayed once.
TEST_P(ReplayRateTest, InterpolatesTransformsAndDeliversEachRecordedFrameOnce) {
    const RateCase& c = GetParam();
    // As in the round trip, 60 frames take in both spawns and both removals, now with recorded and
    // played frames out of step.
    Recorded rec = RecordRun(60, c.recordFrameTime, c.recordRate, ReplayCompression::Optimal);
    ASSERT_GT(rec.frameCount, 1);

    Harness harness(Harness::Options{c.playFrameTime});
    Built b;
    auto scene = PlaybackScene(b);
    ReplayHandle handle = ReplayManager::BeginPlayback(rec.target, scene);
    int ends = 0;
    ReplayManager::AddPlaybackEndListener(handle, [&] { ++ends; });
    // Frame 0 is at time 0, so the last of 60 frames is 59 frame times in, about 0.983 s.
    double lastRecordedTime = 59 * double(c.recordFrameTime);
    double t = 0;
    // The limit of 1000 keeps a playback that never ends from hanging the test. The finest case,
    // 144 steps a second, needs only about 142 steps for the 0.983 s.
    for (int k = 0; k < 1000 && ReplayManager::IsReplaying(handle); ++k) {
        harness.Step();
        // The final 0.1 s is left out: at 20 recorded frames a second they lie 0.05 s apart, so
        // the last one may fall short of the live run's end, and past it there is no later frame
        // to interpolate towards.
        if (t <= lastRecordedTime - 0.1) {
            // The mover moves linearly, so interpolation reproduces it between frames.
            Vector3 p = b.mover->GetTransform()->LocalPosition();
            EXPECT_NEAR(p.x, Driver::kSpeed * t, 2e-3) << "t " << t;
        }
        // Advanced after the check, because the first step shows time 0.
        t += c.playFrameTime;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(b.score->deserializeCalls, rec.frameCount);
    // Comparing the whole list catches a skipped, repeated or swapped frame, where the call count
    // alone would miss a swap. Recorded at 60 a second and played at 20, one step passes three
    // recorded frames and the hook must run for each of them.
    std::vector<int> expected;
    for (int i = 0; i < rec.frameCount; ++i) expected.push_back(i);
    EXPECT_EQ(b.score->framesSeen, expected);
    EXPECT_EQ(b.score->eventsReplayed, rec.eventsWritten);
}

// The cases cover recording more thinly than the scene runs, playback steps of exactly three
// recorded frames, uneven steps of one and a third, and nearly five playback steps to a recorded
// frame. The lambda turns each name into part of a test name, so names must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rates, ReplayRateTest,
    ::testing::Values(RateCase{"Record20Play60", 20.0f, 1.0f / 60.0f, 1.0f / 60.0f},
                      RateCase{"RecordAllPlay20", 0.0f, 1.0f / 60.0f, 1.0f / 20.0f},
                      RateCase{"RecordAllPlay45", 0.0f, 1.0f / 60.0f, 1.0f / 45.0f},
                      RateCase{"Record30Play144", 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayRecordingTest, RecordRateThinsFramesAndPauseRecordsNothing) {
    auto target = std::make_shared<ReplayMemoryTarget>();
    Harness harness(Harness::Options{1.0f / 60.0f});
    BuildScene();
    auto scene = ReplayScene::FromActiveScene();
    ReplayRecordOptions options;  // 30 recorded frames a second by default
    ReplayHandle handle = ReplayManager::BeginRecording(scene, target, options);
    // 60 steps of 1/60 s make one second, hence 30 recorded frames.
    harness.StepFrames(60);
    EXPECT_EQ(ReplayManager::FrameCount(handle), 30);
    // Recording follows scaled time. If it ran on unscaled time, the 30 paused steps would add 15
    // frames.
    Time::SetTimeScale(0);
    harness.StepFrames(30);
    EXPECT_EQ(ReplayManager::FrameCount(handle), 30);
    Time::SetTimeScale(1);
    // Two steps of 1/60 s make up one recording interval of 1/30 s, so exactly one frame is added
    // and none are made up for the pause.
    harness.StepFrames(2);
    EXPECT_EQ(ReplayManager::FrameCount(handle), 31);
    ReplayManager::StopRecording(handle);
}

// ---------------------------------------------------------------- damaged files

class ReplayCorruptionTest : public ::testing::TestWithParam<ReplayCompression> {};

TEST_P(ReplayCorruptionTest, EveryTruncationIsRefusedAsCorruptData) {
    Recorded rec = RecordRun(40, 1.0f / 60.0f, 0.0f, GetParam());
    const std::vector<uint8_t> full = rec.target->Bytes();
    Harness harness;
    Built b;
    // One scene serves all the attempts, which works because a refused start leaves no playback
    // running.
    auto scene = PlaybackScene(b);
    // Starts at 0 on purpose: a target given an empty byte array counts as corrupt, while one that
    // was never given anything is an IoError in NothingStoredIsAnIoError.
    for (size_t length = 0; length < full.size(); ++length) {
        auto cut = std::make_shared<ReplayMemoryTarget>();
        cut->SetBytes({full.begin(), full.begin() + std::ptrdiff_t(length)});
        EXPECT_THROW(ReplayManager::BeginPlayback(cut, scene), CorruptDataError)
            << "length " << length << " of " << full.size();
    }
    EXPECT_FALSE(ReplayManager::IsReplaying());
    // Bytes after the end are damage too.
    auto longer = std::make_shared<ReplayMemoryTarget>();
    std::vector<uint8_t> extra = full;
    extra.push_back(0);
    longer->SetBytes(extra);
    EXPECT_THROW(ReplayManager::BeginPlayback(longer, scene), CorruptDataError);
}

TEST_P(ReplayCorruptionTest, FlippedBytesFailCleanlyOrPlayToAnEnd) {
    Recorded rec = RecordRun(40, 1.0f / 60.0f, 0.0f, GetParam());
    const std::vector<uint8_t> full = rec.target->Bytes();
    Harness harness;
    Built b;
    auto scene = PlaybackScene(b);
    // The fixed seed makes mt19937 yield the same numbers on each run, so a failing round can be
    // repeated from the number in its message.
    std::mt19937 rng(20261227);
    int refused = 0;
    int played = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> bytes = full;
        // One to three single-bit flips at random places. Two may hit the same bit and cancel out,
        // in which case the recording simply plays.
        int flips = 1 + int(rng() % 3);
        for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] ^= uint8_t(1u << (rng() % 8));
        auto damaged = std::make_shared<ReplayMemoryTarget>();
        damaged->SetBytes(bytes);
        ReplayHandle handle;
        // Only CorruptDataError counts as a refusal; an exception of another type escapes and
        // fails the test.
        try {
            handle = ReplayManager::BeginPlayback(damaged, scene);
        } catch (const CorruptDataError&) {
            ++refused;
            continue;
        }
        int ends = 0;
        // The listener refers to this round's counter, so the playback must be over before the
        // round ends, which the assertion after the loop checks.
        ReplayManager::AddPlaybackEndListener(handle, [&] { ++ends; });
        // Frames at most a minute apart: 0.25 s steps reach any end well within the cap.
        for (int k = 0; k < 2000 && ReplayManager::IsReplaying(handle); ++k) harness.Step(0.25f);
        ASSERT_FALSE(ReplayManager::IsReplaying(handle)) << "round " << round;
        EXPECT_EQ(ends, 1) << "round " << round;
        ++played;
        // A finished playback stays known to its handle until this call, so without it they would
        // pile up over the rounds.
        ReplayManager::ReleaseUnusedResources();
    }
    // Both outcomes happen, so both paths were exercised.
    EXPECT_GT(refused, 0);
    EXPECT_GT(played, 0);
}

INSTANTIATE_TEST_SUITE_P(Compressions, ReplayCorruptionTest,
                         ::testing::Values(ReplayCompression::Optimal, ReplayCompression::None));

TEST(ReplayCorruptionTest, DamagedCustomStateIsSkippedNotFatal) {
    // A hook that reads more than was written (a newer reader on an older file) throws; the
    // playback logs it, keeps the other parts and still ends.
    class Greedy : public ReplayRecordableBehaviour {
    public:
        // Counted after both reads, so it stays 0 if the second ReadInt throws each time.
        int reads = 0;
        void OnReplaySerialize(ReplayWriter& w) override { w.WriteInt(1); }
        void OnReplayDeserialize(ReplayReader& r) override {
            r.ReadInt();
            r.ReadInt();
            ++reads;
        }
    };
    auto target = std::make_shared<ReplayMemoryTarget>();
    {
        // The inner block ends this harness and its scene before the next one is made; only the
        // target carries over.
        Harness harness;
        Built b = BuildScene();
        b.mover->AddComponent<Greedy>();
        // Nothing moves the mover here, so all recorded frames hold this position. The playback
        // scene does not set it, so finding it there shows that the transform was applied although
        // the hook on the same object threw.
        b.mover->GetTransform()->SetLocalPosition({5, 6, 7});
        auto handle = ReplayManager::BeginRecording(ReplayScene::FromActiveScene(), target);
        harness.StepFrames(3);
        ReplayManager::StopRecording(handle);
    }
    Harness harness;
    Built b = BuildScene();
    Greedy* greedy = b.mover->AddComponent<Greedy>();
    auto handle = ReplayManager::BeginPlayback(target, ReplayScene::FromActiveScene());
    int ends = 0;
    ReplayManager::AddPlaybackEndListener(handle, [&] { ++ends; });
    harness.StepFrames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(greedy->reads, 0);
    EXPECT_TRUE(b.mover->GetTransform()->LocalPosition() == Vector3(5, 6, 7));
}

// ---------------------------------------------------------------- refused starts

TEST(ReplayStartTest, EmptySceneAndReadOnlyTargetAreRefused) {
    Harness harness;
    auto empty = std::make_shared<ReplayScene>();
    auto target = std::make_shared<ReplayMemoryTarget>();
    EXPECT_THROW(ReplayManager::BeginRecording(empty, target), ReplayError);
    // The refusal comes before the target is touched, so nothing has been stored.
    EXPECT_FALSE(target->HasData());
    EXPECT_THROW(ReplayManager::BeginPlayback(target, empty), ReplayError);
    EXPECT_FALSE(ReplayManager::IsRecording());
    EXPECT_FALSE(ReplayManager::IsReplaying());

    // A scene whose objects are all gone is empty too.
    Built b = BuildScene();
    auto scene = ReplayScene::FromActiveScene();
    // The mover together with its light is one object and the score is the other.
    EXPECT_EQ(scene->Count(), 2);
    auto readOnly = std::make_shared<ReplayMemoryTarget>(ReplayFileAccess::Read);
    EXPECT_THROW(ReplayManager::BeginRecording(scene, readOnly), ReplayError);
    // DestroyImmediate removes the object at once, without a step, and takes the light along as
    // its child. The pointers in b must not be used after these two lines. Neither object is
    // unregistered, so the scene has to notice for itself that they are gone.
    Object::DestroyImmediate(b.mover);
    Object::DestroyImmediate(b.score->GetGameObject());
    EXPECT_TRUE(scene->IsEmpty());
    EXPECT_THROW(ReplayManager::BeginRecording(scene, target), ReplayError);

    // Allowed when asked for: frames with no objects, and a playback of them that ends.
    ReplayRecordOptions allow;
    allow.allowEmptyScene = true;
    auto handle = ReplayManager::BeginRecording(scene, target, allow);
    harness.StepFrames(5);
    ReplayManager::StopRecording(handle);
    ReplayPlaybackOptions allowPlayback;
    // Recording and playback each refuse an empty scene by default, so playback has to be given
    // its own permission.
    allowPlayback.allowEmptyScene = true;
    auto playback = ReplayManager::BeginPlayback(target, scene, allowPlayback);
    int ends = 0;
    ReplayManager::AddPlaybackEndListener(playback, [&] { ++ends; });
    harness.StepFrames(10);
    EXPECT_EQ(ends, 1);
}

TEST(ReplayStartTest, NothingStoredIsAnIoError) {
    Harness harness;
    BuildScene();
    auto scene = ReplayScene::FromActiveScene();
    // Nothing to read is kept apart from damaged data: a target that was never filled and a file
    // that does not exist both give IoError, not CorruptDataError.
    EXPECT_THROW(ReplayManager::BeginPlayback(std::make_shared<ReplayMemoryTarget>(), scene),
                 IoError);
    auto missing = std::make_shared<ReplayFileTarget>(harness.DataPath() + "/none.dat");
    EXPECT_THROW(ReplayManager::BeginPlayback(missing, scene), IoError);
    EXPECT_FALSE(ReplayManager::IsReplaying());
}

// ---------------------------------------------------------------- file target, stop, restore

TEST(ReplayFileTargetTest, CleanRecordingReplacesTheFileAtOnceAndStopWritesItWhole) {
    Harness harness;
    Files::CreateDirectories(harness.DataPath());
    std::string path = harness.DataPath() + "/replay.dat";
    // Plain text that is no recording, so it is easy to tell whether the file has been replaced.
    Files::WriteAllText(path, "an earlier run");
    BuildScene();
    auto scene = ReplayScene::FromActiveScene();
    auto file = std::make_shared<ReplayFileTarget>(path, ReplayFileAccess::ReadWrite,
                                                   ReplayCompression::Optimal, 24);

    // Not clean: the target is left alone until the stop.
    ReplayRecordOptions keep;
    keep.cleanRecording = false;
    auto first = ReplayManager::BeginRecording(scene, file, keep);
    EXPECT_EQ(Files::ReadAllText(path), "an earlier run");
    ReplayManager::StopRecording(first);

    // The stop above is the point where a recording that is not clean writes its file, so the text
    // is put back to give the clean start something to replace.
    Files::WriteAllText(path, "an earlier run");
    auto handle = ReplayManager::BeginRecording(scene, file);
    // At once a valid recording with no frames.
    auto reader = std::make_shared<ReplayFileTarget>(path);
    // A second target on the same path reads what is on disk, while the recording into the first
    // one is still running.
    auto atStart = ReplayManager::BeginPlayback(reader, scene);
    EXPECT_EQ(ReplayManager::FrameCount(atStart), 0);
    // Stopped before the next step, so this playback cannot drive the scene that is being
    // recorded.
    ReplayManager::StopPlayback(atStart);

    harness.StepFrames(60);
    int frames = ReplayManager::FrameCount(handle);
    EXPECT_EQ(frames, 30);
    // A write that fails keeps the file as it was and still ends the recording.
    std::vector<uint8_t> before = Files::ReadAllBytes(path);
    // The hook stays in place until it is cleared, so it must be reset before the next recording
    // starts and writes. EXPECT_THROW does not leave the test when it fails, so the reset runs in
    // that case too.
    Files::SetWriteFaultHookForTests([](const std::string&) { throw IoError("disk full"); });
    EXPECT_THROW(ReplayManager::StopRecording(handle), IoError);
    Files::SetWriteFaultHookForTests(nullptr);
    EXPECT_FALSE(ReplayManager::IsRecording(handle));
    EXPECT_EQ(Files::ReadAllBytes(path), before);

    // The same target can be used again after its failed write. The count of 30 below, not 60,
    // shows that the frames of the failed recording are not carried over.
    auto again = ReplayManager::BeginRecording(scene, file);
    harness.StepFrames(60);
    EXPECT_TRUE(ReplayManager::StopRecording(again));
    auto whole = ReplayManager::BeginPlayback(reader, scene);
    EXPECT_EQ(ReplayManager::FrameCount(whole), 30);
}

TEST(ReplayPlaybackTest, StoppedEarlyRunsNoListenerAndRestoresWhenAsked) {
    Recorded rec = RecordRun(50, 1.0f / 60.0f, 0.0f, ReplayCompression::Optimal);
    Harness harness;
    Built b;
    auto scene = PlaybackScene(b);
    // Recorded frame 24 has the light on, since 24 % 7 is 3, so finding it off after the stop
    // shows that it was restored.
    b.light->SetActive(false);

    ReplayPlaybackOptions restore;
    restore.restoreScene = true;
    auto handle = ReplayManager::BeginPlayback(rec.target, scene, restore);
    int ends = 0;
    ReplayManager::AddPlaybackEndListener(handle, [&] { ++ends; });
    harness.StepFrames(25);
    // 25 steps show frames 0 to 24. The targets spawned at 10 and 20 are both present, and the
    // score is 250.
    EXPECT_EQ(Take(b).targets.size(), 2u);
    EXPECT_EQ(b.score->score, rec.live[24].score);
    EXPECT_TRUE(ReplayManager::StopPlayback(handle));
    // One more step gives a late listener call the chance to show up.
    harness.Step();
    EXPECT_EQ(ends, 0);
    Snapshot after = Take(b);
    EXPECT_TRUE(after.moverPosition == Vector3(100, 100, 100));
    EXPECT_FALSE(after.lightActive);
    EXPECT_EQ(after.score, -1);
    EXPECT_TRUE(after.targets.empty());

    // Without restoring, a stop leaves the scene as the playback had it.
    auto plain = ReplayManager::BeginPlayback(rec.target, scene);
    harness.StepFrames(25);
    ReplayManager::StopPlayback(plain);
    // With the playback gone, each target's own Drift moves it again, so the number of targets is
    // compared and not their positions.
    harness.StepFrames(3);
    EXPECT_EQ(b.score->score, rec.live[24].score);
    EXPECT_EQ(Take(b).targets.size(), 2u);
    ReplayManager::ReleaseUnusedResources();
    // Once released, the handle is no longer known and its count reads as 0.
    EXPECT_EQ(ReplayManager::FrameCount(plain), 0);
}

TEST(ReplaySceneTest, TemplatedObjectsPresentAtTheStartAreRecreatedByPlayback) {
    // A playback scene never has the copies a live run made before recording began, so they
    // are recorded as spawned in the first frame rather than matched.
    auto target = std::make_shared<ReplayMemoryTarget>();
    {
        Harness harness;
        BuildScene();
        // Made before FromActiveScene, so the scene picks it up without a call to Register.
        GameObject* early = Instantiate(TargetPrefab(), Vector3(7, 8, 9));
        auto scene = ReplayScene::FromActiveScene();
        ASSERT_NE(scene->IdOf(*early), 0u);
        auto handle = ReplayManager::BeginRecording(scene, target);
        harness.StepFrames(4);
        ReplayManager::StopRecording(handle);
    }
    Harness harness;
    Built b;
    auto scene = PlaybackScene(b);
    auto handle = ReplayManager::BeginPlayback(target, scene);
    // A single step shows the first recorded frame, which must already contain the copy.
    harness.Step();
    Snapshot s = Take(b);
    ASSERT_EQ(s.targets.size(), 1u);
    // Recorded after its own Drift moved it up once.
    EXPECT_TRUE(s.targets[0] == Vector3(7, 8.1f, 9));
    ReplayManager::StopPlayback(handle);
}

TEST(ReplaySceneTest, IdsFollowRegistrationOrderAndAreNotReused) {
    Harness harness;
    Built b = BuildScene();
    auto scene = ReplayScene::FromActiveScene();
    EXPECT_EQ(scene->IdOf(*b.mover), 1u);
    EXPECT_EQ(scene->IdOf(*b.score->GetGameObject()), 2u);
    EXPECT_EQ(scene->IdOf(*b.light), 0u);  // part of the mover, not an object of its own
    EXPECT_FALSE(scene->Register(*b.light));
    // Registering an object twice is refused and leaves its id as it was.
    EXPECT_FALSE(scene->Register(*b.mover));
    std::vector<ReplayScene::Entry> entries = scene->LiveEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].behaviours.size(), 2u);  // the mover's and the light's transforms
    GameObject* target = Instantiate(TargetPrefab());
    // Instantiate does not register by itself, so this first call succeeds.
    EXPECT_TRUE(scene->Register(*target));
    EXPECT_EQ(scene->IdOf(*target), 3u);
    EXPECT_TRUE(scene->Unregister(*target));
    EXPECT_TRUE(scene->Register(*target));
    // Unregistering retires id 3 for good. If it were handed out again, frames recorded under 3
    // could refer to two different objects.
    EXPECT_EQ(scene->IdOf(*target), 4u);
    EXPECT_EQ(scene->Find(4), target);
}

}  // namespace
}  // namespace engine
