// Ads: the one-in-four gate, the desktop stub and its pause panel, the SDK path through the
// Java bridge and its messages, and an interstitial after a run on the result screen.
#include "menus/services/ads/AdManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "framework/RivenmarksSystem.h"
#include "framework/SoundPauseComponents.h"
#include "game/play/AudioManager.h"
#include "game/play/GameController.h"
#include "game/play/SoundTable.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "engine/core/Log.h"
#include "menus/result/ResultUI.h"
#include "menus/services/AttributionSdk.h"
#include "menus/services/ads/GameAdManager.h"
#include "menus/services/ads/RMADSDK.h"
#include "menus/services/ads/RivenmarksAdMgr.h"
#include "menus/services/ads/RivenmarksAdPCStub.h"
#include "menus/services/ads/RivenmarksRMADSDKAndroid.h"
#include "scenes/result/ResultScene.h"
#include "scenes/services/DesktopServices.h"
#include "tests/game/play/PlayTestSupport.h"
#include "tests/menus/MenuTestAssets.h"

namespace {

using namespace com::brisel::rivenmarks;
using engine::JavaBridge;
using plugin::RMADSDK;

// Runs the ad code over static state that outlives a test, so the ad manager and the system pause
// are reset on both sides of each one. After the reset, shows go to the desktop stub, which
// answers within the call and leaves a panel open. FakeSdk moves a test to the Java bridge
// instead, where a show is answered later by a message the test sends itself. Whichever path is
// used, the pause ends up in RivenmarksSystem, and the tests read it there or through the engine's
// time scale.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RivenmarksAdMgr::ResetForTests();
        RivenmarksSystem::ResetForTests();
    }
    void TearDown() override {
        RivenmarksAdMgr::ResetForTests();
        RivenmarksSystem::ResetForTests();
    }
    // Serves the SDK's bridge class as the phone would, recording the calls.
    void FakeSdk() {
        // The reference returned here carries the name under which the instance methods are
        // registered below, so the two strings must stay the same.
        JavaBridge::Register(RMADSDK::MGR_CLASS_NAME, "GetInstance",
                             [](const auto&) { return engine::JavaObjectRef{"VessaBridge"}; });
        // The methods return an empty value and send nothing back. A show therefore stays
        // unanswered until the test delivers a callback.
        for (const char* m : {"initialize", "setBannerLayoutGravity", "showBannerAd",
                              "hideBannerAd", "showInterstitialAd", "showVideoAd"})
            JavaBridge::Register("VessaBridge", m, [](const auto&) { return engine::JavaValue{}; });
        RivenmarksAdMgr::SetDesktopStub(false);
    }
    // Gives the arguments of the first recorded call with this name, or an empty list if there was
    // none. A test that makes the same call repeatedly has to clear the records in between.
    std::vector<engine::JavaValue> ArgsOf(const std::string& method) {
        for (const auto& c : JavaBridge::RecordedCalls())
            if (c.method == method) return c.args;
        return {};
    }

    // Being a member, the harness is built before SetUp and destroyed after TearDown, so both
    // resets run while the engine is still up.
    engine::Harness harness;
};

// The fixed seed makes the run repeatable. The tolerance accepts 880 to 1120 shows out of 4000,
// more than four standard deviations either side of the expected 1000.
TEST_F(AdsTest, CheckShowAdIsTrueAboutOneCallInFour) {
    engine::Random::InitState(2024);
    int shown = 0;
    for (int i = 0; i < 4000; ++i) shown += AdManager::CheckShowAd();
    EXPECT_NEAR(shown / 4000.0, 0.25, 0.03);
}

// The completion count is read straight after the call with no frame stepped, which is what proves
// the callback ran inside it. The pause is a separate matter and ends only with the button press.
TEST_F(AdsTest, TheDesktopStubCallsBackBeforeReturningAndHoldsThePauseUntilClosed) {
    int completed = 0;
    EXPECT_TRUE(AdManager::TryShowAd([&] { ++completed; }));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(RivenmarksSystem::IsGamePause());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_EQ(engine::NativeAlert::OpenCount(), 1);
    // A second show while the panel is open only succeeds: one panel, one pause.
    EXPECT_TRUE(AdManager::TryShowAd([&] { ++completed; }));
    EXPECT_EQ(engine::NativeAlert::OpenCount(), 1);
    EXPECT_TRUE(engine::NativeAlert::Press(0));
    // The release of the pause is checked one frame after the press, not in the same call.
    harness.Step();
    EXPECT_FALSE(RivenmarksSystem::IsGamePause());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // One receiver object: the manager's, with its templates on it.
    EXPECT_EQ(engine::GameObject::Find("RivenmarksAdMgr"), nullptr);  // not initialised yet
    auto sdk = std::make_shared<plugin::RecordingAttributionSdk>();
    plugin::AttributionSdk::Install(sdk);
    GameAdManager::Instance()->Init();
    std::vector<std::string> logged;
    // The listener is attached just around the delivery, because the exact comparison below would
    // fail on any other log line.
    int listener = engine::Log::AddListener(
        [&](engine::LogType, const std::string& m) { logged.push_back(m); });
    sdk->DeliverAttribution({{"network", "organic"}});
    // The listener holds a reference to the local list, so it has to go before the test ends.
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(logged, (std::vector<std::string>{"network: organic"}));
    // The fixture does not reset the attribution SDK, so the test takes out the one it installed.
    plugin::AttributionSdk::Install(nullptr);
    ASSERT_NE(engine::GameObject::Find("RivenmarksAdMgr"), nullptr);
    EXPECT_NE(engine::GameObject::Find("RivenmarksAdMgr")->GetComponent<RivenmarksAdPCStub>(),
              nullptr);
}

// On this path the show returns false and the callback is kept until the SDK reports back by
// message to the "RMADVessaMgr" object.
TEST_F(AdsTest, OnThePhoneTheCallbackRunsOnceWhenTheAdIsClosed) {
    FakeSdk();
    int completed = 0;
    EXPECT_FALSE(AdManager::TryShowAd([&] { ++completed; }));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(JavaBridge::SendMessage("RMADVessaMgr", "onADCloseCallback", ""));
    EXPECT_EQ(completed, 1);
    // Callbacks answer their show once, whatever arrives later.
    JavaBridge::SendMessage("RMADVessaMgr", "onADCloseCallback", "");
    JavaBridge::SendMessage("RMADVessaMgr", "onShowFailedCallback", "");
    EXPECT_EQ(completed, 1);
    // The SDK's pause and live messages reach the global pause.
    auto* mgr = RivenmarksAdMgr::Instance();
    // The cast also proves which plugin was chosen: with the stub still in place it would give
    // null.
    auto* android = dynamic_cast<RivenmarksRMADSDKAndroid*>(mgr->GetInstPlugin());
    ASSERT_NE(android, nullptr);
    EXPECT_TRUE(android->OnJavaMessage("SEND_GAME_PAUSE", ""));
    EXPECT_TRUE(RivenmarksSystem::IsGamePause());
    android->OnJavaMessage("SEND_GAME_LIVE", "");
    EXPECT_FALSE(RivenmarksSystem::IsGamePause());
}

TEST_F(AdsTest, BannerGravityAndOneBridgeObject) {
    FakeSdk();
    auto* banner = RivenmarksAdMgr::Instance()->GetBannerPlugin();
    struct Case {
        RivenmarksAdBannerGravity gravity;
        int sent;
    } cases[] = {{RivenmarksAdBannerGravity::TOP, 48},
                 {RivenmarksAdBannerGravity::BOTTOM, 80},
                 {RivenmarksAdBannerGravity(17), 80}};
    // TOP goes out as 48 and BOTTOM as 80. The third value, cast from 17, also ends as 80, so an
    // unlisted gravity lands at the bottom.
    for (const Case& c : cases) {
        // ArgsOf returns the first match, so without this the second and third cases would read
        // the 48 sent by the first.
        JavaBridge::ClearRecordedCalls();
        banner->SetBannerLayout(c.gravity, 320, 50);
        auto args = ArgsOf("setBannerLayoutGravity");
        ASSERT_EQ(args.size(), 1u);
        EXPECT_EQ(JavaBridge::As<int>(args[0], 0), c.sent);
    }
    RMADSDK* a = RMADSDK::Instance();
    RMADSDK* b = RMADSDK::Instance();
    EXPECT_EQ(a, b);
    int objects = 0;
    for (auto* sdk : engine::GameObject::FindObjectsOfType<RMADSDK>()) objects += sdk != nullptr;
    EXPECT_EQ(objects, 1);
}

TEST_F(AdsTest, MissingConfigurationServesEveryKindWithTheStub) {
    UseMenuTestAssets(harness.TempRoot() + "/assets");
    // The file has to be gone before Instance is first called. The stub is also switched off, so
    // finding it afterwards shows the fallback at work and not the desktop setting.
    std::filesystem::remove(harness.TempRoot() + "/assets/RMAdConfigData.json");
    RivenmarksAdMgr::SetDesktopStub(false);
    EXPECT_NE(dynamic_cast<RivenmarksAdPCStub*>(RivenmarksAdMgr::Instance()->GetInstPlugin()),
              nullptr);
}

// After a run the result screen may show an interstitial: on the desktop it pauses game time
// and the game's sounds until the player closes it.
TEST_F(AdsTest, AnInterstitialAfterARunPausesTimeAndSoundUntilClosed) {
    UseMenuTestAssets(harness.TempRoot() + "/assets");
    // This test passes through the result screen, whose static state the fixture does not cover,
    // so it is cleared here.
    GameHooks::ResetForTests();
    ResultHandOver::ResetForTests();
    ResultManager::ClearForTests();
    GameController::ResetStaticsForTests();
    ResultUI::ResetStaticsForTests();
    Properties::ResetForTests();
    AudioManager* audio = SoundTable::LoadFromAssets().CreateAudioManager();
    ASSERT_NE(audio, nullptr);
    // The first sound is taken with front() further down, which needs a list that is not empty.
    ASSERT_FALSE(audio->sounds.empty());
    harness.Step();
    // The services are wired after the resets above, so that those cannot undo the wiring.
    scenes::InstallDesktopServices();
    scenes::RegisterResultScene();
    engine::SceneManager::RegisterScene("Title", [] {});
    // A seed whose first draw passes the one-in-four gate.
    int seed = 0;
    // The search has no upper limit, but about one seed in four qualifies, so it ends after a few
    // tries.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Value() > 0.75f) break;
    }
    // The search has used up the first draw. Seeding again makes the gate receive that same value,
    // provided that nothing else draws a number before it.
    engine::Random::InitState(seed);

    auto task = std::make_shared<ScriptedTask>("Scripted");
    Result run;
    run.score = 120;
    run.accuracy = 50;
    std::vector<Result> results{run};
    // The result is stored and the run handed over before the scene loads, so the screen finds
    // both when it is built.
    ResultManager::AddResults(task->TaskId(), results);
    GameController::SetGameInfo(task, std::nullopt, false);
    GameHooks::SetTaskResult(task, run, false);
    engine::SceneManager::LoadSceneImmediate("Result");
    harness.Step();

    ASSERT_EQ(engine::NativeAlert::OpenCount(), 1) << "the interstitial panel";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const engine::AudioSource* source = audio->sounds.front().source.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->pitch, 0.0f) << "the game's sounds are silenced";
    // Ten frames without input show that the pause does not run out by itself.
    harness.StepFrames(10);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "held while the panel shows";

    EXPECT_TRUE(engine::NativeAlert::Press(0));
    harness.Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(source->pitch, 1.0f);
    // These statics are outside the fixture's TearDown and would otherwise reach later tests.
    ResultUI::ResetStaticsForTests();
    GameHooks::ResetForTests();
}

}  // namespace
