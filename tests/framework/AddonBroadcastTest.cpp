// AddonBroadcast: one add-on per exact type, forwarding in registration order, channel id.
#include "framework/AddonBroadcast.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace com::brisel::rivenmarks;

namespace {

// Every tracker below appends here, so the order of the entries shows the order in which the
// broadcast reached them. It outlives a single test, so a test that compares it has to clear it
// first.
std::vector<std::string> calls;

class FirstTracker : public RivenmarksTrackerTemplate {
public:
    std::string GetChannelID() override { return "first"; }
    void OnRecordEvent(const std::string& name) override { calls.push_back("first:" + name); }
    // The type is logged as its number and the outcome as a sign, so VIDEO with true becomes
    // "first:ad2+".
    void OnRecordAdEvent(ADAnalyticsType type, bool ok) override {
        calls.push_back("first:ad" + std::to_string(int(type)) + (ok ? "+" : "-"));
    }
};
// Replaces the id and the event hook but not the ad hook, so an ad event sent to this tracker is
// logged under the "first" prefix.
class DerivedTracker : public FirstTracker {
public:
    std::string GetChannelID() override { return "derived"; }
    void OnRecordEvent(const std::string& name) override { calls.push_back("derived:" + name); }
};
class FailingTracker : public RivenmarksTrackerTemplate {
public:
    void RecordServer(const std::string&) override { throw std::runtime_error("tracker down"); }
};
class SilentTracker : public RivenmarksTrackerTemplate {
public:
    void RecordServer(const std::string& s) override { calls.push_back("silent:" + s); }
};

}  // namespace

TEST(AddonBroadcastTest, RegistersOneAddonPerExactType) {
    AddonBroadcast broadcast;
    broadcast.RegisterAddon<FirstTracker>();
    broadcast.RegisterAddon<FirstTracker>();
    EXPECT_EQ(broadcast.Addons().size(), 1u);
    broadcast.RegisterAddon<DerivedTracker>();  // a subclass is another type
    EXPECT_EQ(broadcast.Addons().size(), 2u);
}

TEST(AddonBroadcastTest, ChannelIdIsTheFirstAddonsOrTheDefault) {
    AddonBroadcast broadcast;
    EXPECT_EQ(broadcast.GetChannelID(), "quenby8");
    broadcast.RegisterAddon<SilentTracker>();  // keeps the default
    broadcast.RegisterAddon<DerivedTracker>();
    // The first add-on decides even though it only reports the inherited default; "derived" from
    // the second one is not used.
    EXPECT_EQ(broadcast.GetChannelID(), "quenby8");

    AddonBroadcast other;
    // The subclass goes in ahead of its base class here, so the answer follows position and not
    // the class hierarchy.
    other.RegisterAddon<DerivedTracker>();
    other.RegisterAddon<FirstTracker>();
    EXPECT_EQ(other.GetChannelID(), "derived");
}

TEST(AddonBroadcastTest, ForwardsInRegistrationOrderUntilOneThrows) {
    calls.clear();
    AddonBroadcast broadcast;
    broadcast.RegisterAddon<DerivedTracker>();
    broadcast.RegisterAddon<FirstTracker>();
    broadcast.OnRecordEvent("Training Count");
    broadcast.OnRecordAdEvent(ADAnalyticsType::VIDEO, true);
    broadcast.Init();  // default hooks do nothing
    // DerivedTracker inherits FirstTracker's ad hook, so both record the ad event.
    EXPECT_EQ(calls, (std::vector<std::string>{"derived:Training Count", "first:Training Count",
                                               "first:ad2+", "first:ad2+"}));

    calls.clear();
    AddonBroadcast failing;
    // SilentTracker stands before the failing one, so "silent:eu" is already recorded when the
    // exception leaves RecordServer and reaches the caller.
    failing.RegisterAddon<SilentTracker>();
    failing.RegisterAddon<FailingTracker>();
    failing.RegisterAddon<DerivedTracker>();
    EXPECT_THROW(failing.RecordServer("eu"), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"silent:eu"});
}
