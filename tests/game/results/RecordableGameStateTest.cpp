// RecordableGameState: the five recorded values, input bits carried to the next recorded frame
// and replayed once, and the result of a watched replay.
#include "game/results/RecordableGameState.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/replay/ReplayManager.h"
#include "engine/replay/ReplayObject.h"
#include "engine/testing/Harness.h"
#include "game/results/ReplayGameState.h"
#include "game/results/TaskScoreManager.h"

namespace {

// Notes the input bits of every recorded frame that playback reaches.
class SpyGameState : public ReplayGameState {
public:
    std::vector<int> inputs;
    void OnReplayDeserialize(engine::ReplayReader& reader) override {
        ReplayGameState::OnReplayDeserialize(reader);
        inputs.push_back(gameState->stateInput);
    }
};

struct Built {
    RecordableGameState* state = nullptr;
    SpyGameState* replay = nullptr;
    std::shared_ptr<engine::ReplayScene> scene;
};

Built Build() {
    Built b;
    engine::GameObject* go = engine::GameObject::Create("GameController");
    b.state = go->AddComponent<RecordableGameState>();
    go->AddComponent<engine::ReplayObject>();
    b.replay = go->AddComponent<SpyGameState>();
    b.replay->gameState = b.state;
    b.scene = std::make_shared<engine::ReplayScene>();
    b.scene->Register(*go);
    return b;
}

TEST(RecordableGameStateTest, BitsOfUnrecordedFramesGoOutOnceWithTheNextRecordedFrame) {
    engine::Harness harness;  // 60 frames a second
    Built live = Build();
    TaskScoreManager counters;
    live.state->Initialize(&counters);
    auto target = std::make_shared<engine::ReplayMemoryTarget>();
    engine::ReplayRecordOptions options;
    options.recordRate = 20;  // one frame in three is recorded
    auto handle = engine::ReplayManager::BeginRecording(live.scene, target, options);
    harness.Step();  // frame 0 (recorded)
    // Raised in frames 1 and 2, which are not recorded: both reach frame 3, once.
    live.state->SetBool(RecordableGameState::SHOOTING, true);
    harness.Step();
    live.state->SetBool(RecordableGameState::HIT, true);
    live.state->SetBool(RecordableGameState::SHOOTING, true);
    harness.Step();
    EXPECT_EQ(live.state->stateInput, 0b011);  // not recorded yet
    harness.Step();                            // frame 3
    EXPECT_EQ(live.state->stateInput, 0);      // cleared once written
    live.state->SetBool(RecordableGameState::SOUND_TRACK, true);
    counters.SetScore(420);
    counters.SetWeaponFireCount(3);
    counters.SetHitCount(2);
    counters.AddKillTime(0.125f);
    live.state->UpdateScoreState();
    harness.StepFrames(3);  // frame 6
    engine::ReplayManager::StopRecording(handle);
    engine::Object::DestroyImmediate(live.state->GetGameObject());

    Built watched = Build();
    bool ended = false;
    auto playback = engine::ReplayManager::BeginPlayback(target, watched.scene);
    engine::ReplayManager::AddPlaybackEndListener(playback, [&] { ended = true; });
    harness.StepFrames(10);
    EXPECT_TRUE(ended);
    EXPECT_EQ(watched.replay->inputs, (std::vector<int>{0, 0b011, 0b1000}));
    Result r = watched.state->GetCurrentStateAsResult();
    EXPECT_EQ(r.score, 420);
    EXPECT_FLOAT_EQ(r.accuracy, 66.67f);  // 2 of 3, kept as hundredths
    EXPECT_EQ(r.hitCount, 2);
    EXPECT_FLOAT_EQ(r.killTimeSecond, 0.12f);  // 12.5 hundredths round half to even
}

TEST(RecordableGameStateTest, BitIndexesWrapAtThirtyTwo) {
    engine::Harness harness;
    engine::GameObject* go = engine::GameObject::Create("State");
    auto* state = go->AddComponent<RecordableGameState>();
    state->SetBool(33, true);
    EXPECT_TRUE(state->GetBool(1));
    state->SetBool(1, false);
    EXPECT_EQ(state->stateInput, 0);
    state->SetBool(31, true);
    EXPECT_TRUE(state->GetBool(-1));
}

}  // namespace
