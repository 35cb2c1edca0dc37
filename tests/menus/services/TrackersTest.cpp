// Tracker manager and attribution add-on: start-up, named events through the broadcast, the
// 0.01 USD revenue carry and the channel id.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/RivenmarksSystem.h"
#include "framework/XPlayerPrefs.h"
#include "menus/services/AttributionSdk.h"
#include "menus/services/RivenmarksTrackerAttribution.h"
#include "menus/services/RivenmarksTrackerMgr.h"
#include "game/startup/GameHooks.h"
#include "scenes/services/DesktopServices.h"

using namespace com::brisel::rivenmarks;
using namespace com::brisel::rivenmarks::plugin;

namespace {

// Follows events and ad revenue from the tracker manager through its broadcast to the attribution
// add-on, and reads the result from a recording SDK. The add-on keeps a running total under
// "totalRevenue" in the preferences, so each test begins with those dropped from memory. Most
// tests start the manager through the system hook, while the revenue table initialises the
// broadcast directly.
class TrackersTest : public ::testing::Test {
protected:
    void SetUp() override {
        XPlayerPrefs::ResetForTests();
        RivenmarksSystem::ResetForTests();
        // Without a value here the channel id falls back to its default, so one left by an earlier
        // test would change the result.
        RivenmarksTrackerAttribution::SetAnalyticsChannelID(std::nullopt);
        sdk = std::make_shared<RecordingAttributionSdk>();
        AttributionSdk::Install(sdk);
    }
    void TearDown() override {
        AttributionSdk::Install(nullptr);
        RivenmarksTrackerAttribution::SetAnalyticsChannelID(std::nullopt);
        RivenmarksSystem::ResetForTests();
        XPlayerPrefs::ResetForTests();
    }

    // The manager has to be installed as the system's tracker first, because InitAllSystem is what
    // then initialises it.
    RivenmarksTrackerMgr* StartedManager() {
        RivenmarksTrackerMgr::InstallAsSystemTracker();
        RivenmarksSystem::InitAllSystem();
        return RivenmarksTrackerMgr::Instance();
    }
    int CountEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : sdk->Events()) n += e == name;
        return n;
    }

    engine::Harness harness;
    std::shared_ptr<RecordingAttributionSdk> sdk;
};

// The desktop wiring: the run's analytics events reach the attribution SDK, and the channel
// id comes from the packaged "GameConf.json".
TEST_F(TrackersTest, RunEventsAndThePackagedChannelReachTheAttributionSdk) {
    scenes::InstallDesktopServices();
    // Started after the wiring, so the hooks called below find both the services and a running
    // manager.
    StartedManager();
    GameHooks::CustomEvent("Training Count", {{"trainingCount", 3}});
    GameHooks::CustomEvent("ForceQuitError", {{"what", 0}});
    // The recorder keeps the names in order of arrival, so this also checks that no other event
    // slipped in.
    EXPECT_EQ(sdk->Events(), (std::vector<std::string>{"Training Count", "ForceQuitError"}));
    EXPECT_EQ(RivenmarksTrackerMgr::Instance()->GetChannelID(), "Desktop");
    GameHooks::ResetForTests();
}

}  // namespace

TEST_F(TrackersTest, SystemStartInitialisesTheManagerOnceWithTheAttributionAddon) {
    // Set before the start because the add-on loads its total while it is being initialised.
    XPlayerPrefs::SetFloat("totalRevenue", 0.004f);
    auto* mgr = StartedManager();
    ASSERT_TRUE(mgr->IsInit());
    EXPECT_EQ(mgr->GetGameObject()->Name(), "RivenmarksTrackerMgr");

    const auto& addons = mgr->GetPlugin().Addons();
    ASSERT_EQ(addons.size(), 1u);
    auto* attribution = dynamic_cast<RivenmarksTrackerAttribution*>(addons[0].get());
    ASSERT_NE(attribution, nullptr);
    EXPECT_FLOAT_EQ(attribution->TotalRevenue(), 0.004f);

    // A second start must not read the store again over the running total.
    attribution->SubscribeImpressionFromAdInfo(ImpressionData{0.003});
    RivenmarksSystem::InitAllSystem();
    // 0.004 plus 0.003 stays below the 0.01 step, so no event takes anything off and the whole sum
    // is visible.
    EXPECT_NEAR(attribution->TotalRevenue(), 0.007f, 1e-6);
    EXPECT_EQ(mgr->GetPlugin().Addons().size(), 1u);
}

TEST_F(TrackersTest, NamedEventsReachTheSdkThroughTheBroadcast) {
    auto& broadcast = StartedManager()->GetPlugin();
    broadcast.OnRecordEvent("Training Count");
    broadcast.OnRecordEvent("ForceQuitError");
    EXPECT_EQ(sdk->Events(), (std::vector<std::string>{"Training Count", "ForceQuitError"}));
}

// Each impression adds to the total, and at 0.01 or more one event is sent and 0.01 taken off.
// Three times 0.004 gives 0.012: one event, 0.002 left. An impression of 0.035 still sends just
// one event and leaves 0.025; the next 0.0001 makes 0.0251, which sends the second and leaves
// 0.0151. Exactly 0.01 is enough.
TEST_F(TrackersTest, RevenueTurnsIntoOneEventPerImpressionAndCarriesTheRest) {
    struct Case {
        const char* name;
        std::vector<double> impressions;
        std::vector<int> eventsAfterEach;  // running count of "revenue001"
        float storedAtEnd;
    } cases[] = {
        {"three small impressions", {0.004, 0.004, 0.004}, {0, 0, 1}, 0.002f},
        {"one large impression, then any", {0.035, 0.0001}, {1, 2}, 0.0151f},
        {"exactly one cent", {0.01}, {1}, 0.0f},
        {"nothing earned", {0.0}, {0}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has to begin with no saved total, or the remainder of the row before would
        // shift its sums.
        XPlayerPrefs::DeleteAll();
        sdk = std::make_shared<RecordingAttributionSdk>();
        AttributionSdk::Install(sdk);
        auto* mgr = RivenmarksTrackerMgr::Instance();
        // Initialising the broadcast directly loads the total again, unlike a second
        // InitAllSystem. The add-on is fetched afterwards, so it is the one now in use.
        mgr->GetPlugin().Init();
        auto& addon = *mgr->GetPlugin().Addons()[0];
        for (size_t i = 0; i < c.impressions.size(); ++i) {
            addon.SubscribeImpressionFromAdInfo(ImpressionData{c.impressions[i]});
            EXPECT_EQ(CountEvents("revenue001"), c.eventsAfterEach[i]) << "impression " << i;
        }
        // Saved at once: a fresh load of the store sees the remainder.
        XPlayerPrefs::ResetForTests();
        // The default of -1 makes a missing key fail, so even the row that earned nothing must
        // have written its zero.
        EXPECT_NEAR(XPlayerPrefs::GetFloat("totalRevenue", -1.0f), c.storedAtEnd, 1e-5);
        // Revenue is reported for every impression, whether or not it also led to an event, and
        // the amount is that of the impression, not the running total.
        ASSERT_EQ(sdk->Revenues().size(), c.impressions.size());
        EXPECT_EQ(sdk->Revenues().back().adPlatform, "Max");
        EXPECT_EQ(sdk->Revenues().back().currency, "USD");
        EXPECT_DOUBLE_EQ(sdk->Revenues().back().amount, c.impressions.back());
    }
}

// Neither amount reaches 0.01 alone. The event appears because 0.009 from the store and 0.002 make
// 0.011.
TEST_F(TrackersTest, RemainderSurvivesARestart) {
    XPlayerPrefs::SetFloat("totalRevenue", 0.009f);
    XPlayerPrefs::Save();
    XPlayerPrefs::ResetForTests();
    auto& broadcast = StartedManager()->GetPlugin();
    broadcast.SubscribeImpressionFromAdInfo(ImpressionData{0.002});
    EXPECT_EQ(CountEvents("revenue001"), 1);
}

TEST_F(TrackersTest, ForeignImpressionRecordIsIgnored) {
    auto& broadcast = StartedManager()->GetPlugin();
    // A payload of another type is dropped before the total is touched. The key stays absent,
    // whereas a genuine impression of zero writes it.
    broadcast.SubscribeImpressionFromAdInfo(std::string("not a record"));
    EXPECT_TRUE(sdk->Revenues().empty());
    EXPECT_FALSE(XPlayerPrefs::HasKey("totalRevenue"));
}

TEST_F(TrackersTest, ChannelIdComesFromThePackageOrDefaultsToAppStore) {
    auto* mgr = StartedManager();
    EXPECT_EQ(mgr->GetChannelID(), "AppStore");
    RivenmarksTrackerAttribution::SetAnalyticsChannelID("");
    EXPECT_EQ(mgr->GetChannelID(), "AppStore");
    // The manager is already running, so the new id is picked up at the time of the call and not
    // fixed at start.
    RivenmarksTrackerAttribution::SetAnalyticsChannelID("GooglePlay");
    EXPECT_EQ(mgr->GetChannelID(), "GooglePlay");
}
