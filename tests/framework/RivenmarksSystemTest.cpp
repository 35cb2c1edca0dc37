// RivenmarksSystem and SoundPauseComponents: the global pause stops time and silences the
// listed sources, and resuming restores both.
#include "framework/RivenmarksSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "framework/GameEventMgr.h"
#include "framework/SoundPauseComponents.h"

using namespace com::brisel::rivenmarks;

namespace {

// RivenmarksSystem is used through static calls, so its state outlives the fixture and is reset on
// both sides of each test. TearDown runs while the harness member still exists.
class RivenmarksSystemTest : public ::testing::Test {
protected:
    void SetUp() override { RivenmarksSystem::ResetForTests(); }
    void TearDown() override { RivenmarksSystem::ResetForTests(); }
    engine::Harness harness;
};

}  // namespace

TEST_F(RivenmarksSystemTest, PauseStopsTimeAndResumeRestoresIt) {
    struct Case {
        const char* name;
        int pauses;
    } cases[] = {{"one pause", 1}, {"pause twice", 2}, {"pause three times", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A scale other than 1 shows that resuming brings back the earlier value and not a fixed
        // normal speed.
        engine::Time::SetTimeScale(0.5f);
        for (int i = 0; i < c.pauses; ++i) {
            // Repeated pauses must not save the scale again: the second would store 0 in place of
            // 0.5, and resuming would leave time stopped. Pauses are not counted either, so one
            // resume ends three of them.
            RivenmarksSystem::SetGamePauseActive(true);
            EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
            EXPECT_TRUE(RivenmarksSystem::IsGamePause());
        }
        RivenmarksSystem::SetGamePauseActive(false);
        EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
        EXPECT_FALSE(RivenmarksSystem::IsGamePause());
    }
}

TEST_F(RivenmarksSystemTest, PauseEventBeforeTimeStopsAndLiveEventAfterItRestarts) {
    std::vector<float> seenAtPause, seenAtLive;
    // The handlers read the time scale from inside the event, which reveals the order of steps in
    // SetGamePauseActive. At the pause event the scale is still 0.75, and at the live event it is
    // 0.75 again and no longer 0. One entry in each list also means that each event was sent once.
    auto onPause = OnEvent::From(
        [&](int, const EventParams&) { seenAtPause.push_back(engine::Time::TimeScale()); });
    auto onLive = OnEvent::From(
        [&](int, const EventParams&) { seenAtLive.push_back(engine::Time::TimeScale()); });
    auto* bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, onPause, TEventLayer::LayerEnum::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME, onLive, TEventLayer::LayerEnum::AUDIO_EVT);
    engine::Time::SetTimeScale(0.75f);
    RivenmarksSystem::SetGamePauseActive(true);
    RivenmarksSystem::SetGamePauseActive(false);
    EXPECT_EQ(seenAtPause, std::vector<float>{0.75f});
    EXPECT_EQ(seenAtLive, std::vector<float>{0.75f});
    // Both handlers refer to local vectors, so they must be off the bus before the test returns.
    bus->Unsubscribe(TGlobalEvents::PAUSE_GAME, onPause, TEventLayer::LayerEnum::AUDIO_EVT);
    bus->Unsubscribe(TGlobalEvents::LIVE_GAME, onLive, TEventLayer::LayerEnum::AUDIO_EVT);
}

TEST_F(RivenmarksSystemTest, InitAllSystemRunsTheTrackerManagerStartUp) {
    RivenmarksSystem::InitAllSystem();  // none set: nothing happens
    int inits = 0;
    RivenmarksSystem::SetTrackerManagerInit([&] { inits++; });
    RivenmarksSystem::InitAllSystem();
    EXPECT_EQ(inits, 1);
}

TEST_F(RivenmarksSystemTest, SoundPauseSilencesPresentSourcesAndSkipsEmptySlots) {
    auto* go = engine::GameObject::Create("Sounds");
    auto* a = go->AddComponent<engine::AudioSource>();
    auto* b = go->AddComponent<engine::AudioSource>();
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<engine::AudioSource>();
    // An unusual pitch makes it visible whether resuming remembers the old value or sets a fixed
    // one.
    a->pitch = 1.3f;
    auto* pauser = go->AddComponent<SoundPauseComponents>();
    // The list holds two kinds of empty slot: a null pointer, and a source that is destroyed on
    // the next line while still listed. b stands behind both, so its pitch of 0 shows that the
    // loop carries on past them.
    pauser->CAudiosources = {a, nullptr, gone, b};
    engine::Object::DestroyImmediate(gone->GetGameObject());

    engine::LogCapture log;
    // Nothing calls the component directly; it reacts by itself to the global pause being
    // switched.
    RivenmarksSystem::SetGamePauseActive(true);
    EXPECT_EQ(a->pitch, 0.0f);
    EXPECT_EQ(b->pitch, 0.0f);
    EXPECT_TRUE(log.Contains("SoundPauseEvents::SEND_GAME_PAUSE"));
    RivenmarksSystem::SetGamePauseActive(false);
    EXPECT_EQ(a->pitch, 1.0f);  // restored to normal speed, not to the earlier 1.3
    EXPECT_EQ(b->pitch, 1.0f);
    EXPECT_TRUE(log.Contains("SoundPauseEvents::SEND_GAME_LIVE"));

    // Once destroyed, it no longer listens.
    engine::Object::DestroyImmediate(pauser);
    RivenmarksSystem::SetGamePauseActive(true);
    EXPECT_EQ(a->pitch, 1.0f);
}
