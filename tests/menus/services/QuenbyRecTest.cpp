// Publisher bootstrap: the app-start counter, the rating request on the sixth and seventh
// counted start, the start-up order and the single kept instance.
#include "menus/services/QuenbyRec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "framework/RivenmarksSystem.h"
#include "framework/XPlayerPrefs.h"
#include "menus/services/AppRateLibrary.h"
#include "menus/services/RivenmarksAppRate.h"

using namespace com::brisel::rivenmarks;
using engine::NetworkReachability;

namespace {

// Simulates process starts inside one test process. The bootstrap, rating service and preferences
// are static, so a restart means dropping what they hold in memory and building a new bootstrap
// over the saved preferences. A recording library stands in for the rating dialog, and its call
// list is how the tests see requests. The tests differ in what was saved beforehand, whether the
// network is reachable and how much game time is stepped.
class QuenbyRecTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetServices();
        // The library is installed after the reset, so that the reset cannot remove it.
        library = std::make_shared<RecordingAppRateLibrary>();
        RivenmarksAppRate::InstallLibrary(library);
    }
    void TearDown() override {
        // The override belongs to the engine, not to the services reset below, so it is lifted
        // separately.
        engine::Application::SetInternetReachabilityOverride(std::nullopt);
        ResetServices();
    }
    static void ResetServices() {
        QuenbyRec::ResetForTests();
        RivenmarksAppRate::ResetForTests();
        RivenmarksSystem::ResetForTests();
        XPlayerPrefs::ResetForTests();
    }

    // One process start: a fresh bootstrap over the stored preferences, run past its delay.
    // Returns how many rating requests it made.
    int AppStart(bool online) {
        // The previous bootstrap has to be gone first, or the new one would be a second copy and
        // remove itself.
        if (current) engine::Object::DestroyImmediate(current);
        QuenbyRec::ResetForTests();
        // Dropping the values in memory makes the new bootstrap read what was saved, as a real
        // restart would.
        XPlayerPrefs::ResetForTests();
        engine::Application::SetInternetReachabilityOverride(
            online ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable);
        // The same library records across starts, so this start's requests are the difference
        // between two counts.
        size_t before = RateRequests();
        current = engine::GameObject::Create("QuenbyRec");
        current->AddComponent<QuenbyRec>();
        // Two and a half seconds is past the two-second delay after which a start is counted.
        harness.StepSeconds(2.5f);
        return static_cast<int>(RateRequests() - before);
    }
    // Filters by name because the library also records the calls made while it is being bound at
    // start-up.
    size_t RateRequests() const {
        size_t n = 0;
        for (const auto& c : library->Calls()) n += c == "showRateDialogIfMeetsConditions";
        return n;
    }
    // The default of -1 tells a count that was never saved from a saved zero. Calling this
    // discards any unsaved preferences.
    static int StoredStarts() {
        XPlayerPrefs::ResetForTests();  // read what was saved, not what is in memory
        return XPlayerPrefs::GetInt("APPSTART_TIMES", -1);
    }

    engine::Harness harness;
    std::shared_ptr<RecordingAppRateLibrary> library;
    engine::GameObject* current = nullptr;
};

}  // namespace

// The rows are consecutive starts over one stored count, so their order matters. The eighth raises
// 5 to 6 and asks; the ninth is offline, so the count stays at 6 and nothing is asked; the tenth
// reaches 7 and asks for the last time.
TEST_F(QuenbyRecTest, RatingIsRequestedOnTheSixthAndSeventhCountedStartsOnly) {
    struct Start {
        bool online;
        int storedAfter;
        int requests;
    } starts[] = {
        {true, 1, 0},  {true, 2, 0}, {false, 2, 0}, {true, 3, 0}, {true, 4, 0}, {true, 5, 0},
        {false, 5, 0}, {true, 6, 1}, {false, 6, 0}, {true, 7, 1}, {true, 8, 0}, {true, 9, 0},
    };
    for (size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE("start " + std::to_string(i + 1));
        EXPECT_EQ(AppStart(starts[i].online), starts[i].requests);
        EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES", 0), starts[i].storedAfter);
    }
    EXPECT_EQ(StoredStarts(), 9);
}

TEST_F(QuenbyRecTest, CountWaitsTwoSecondsOfGameTimeAndIsSavedAtOnce) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 5);
    // Saved and then dropped from memory, so the bootstrap has to load the 5 from the store.
    XPlayerPrefs::Save();
    XPlayerPrefs::ResetForTests();
    engine::Application::SetInternetReachabilityOverride(
        NetworkReachability::ReachableViaCarrierDataNetwork);
    engine::GameObject::Create("QuenbyRec")->AddComponent<QuenbyRec>();

    // At 1.5 seconds nothing may have happened yet. The further second below brings the total to
    // 2.5 and crosses the delay.
    harness.StepSeconds(1.5f);
    EXPECT_EQ(RateRequests(), 0u);
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES", 0), 5);

    engine::LogCapture log;
    harness.StepSeconds(1.0f);
    EXPECT_EQ(RateRequests(), 1u);
    EXPECT_EQ(QuenbyRec::AppStartTimes(), 6);
    EXPECT_EQ(StoredStarts(), 6);
    bool logged = false;
    // The text and the number are joined without a space, and the comparison is exact.
    for (const auto& e : log.Entries()) logged |= e.message == "app start times6";
    EXPECT_TRUE(logged);
}

TEST_F(QuenbyRecTest, OfflineStartLeavesTheCountUntouched) {
    AppStart(false);
    // The result -1 means the key was never written, not even as zero.
    EXPECT_EQ(StoredStarts(), -1);
    EXPECT_TRUE(library->Calls().size() == 2u);  // bound at start-up, never asked
}

TEST_F(QuenbyRecTest, CountStopsAtOneHundred) {
    // From 99 the count rises to 100, and from 100 it stays there. Neither start asks for a
    // rating.
    for (int stored : {99, 100}) {
        SCOPED_TRACE(stored);
        XPlayerPrefs::SetInt("APPSTART_TIMES", stored);
        // AppStart drops unsaved values, so the starting count has to be saved first.
        XPlayerPrefs::Save();
        EXPECT_EQ(AppStart(true), 0);
        EXPECT_EQ(StoredStarts(), 100);
    }
}

TEST_F(QuenbyRecTest, ServicesStartOnceInOrderAndASecondCopyRemovesItself) {
    std::vector<std::string> order;
    RivenmarksSystem::SetTrackerManagerInit([&] { order.push_back("trackers"); });
    // Records the library's first call as it stands when the ad manager starts, so the entry
    // "ads:with" can appear only if binding had already begun.
    QuenbyRec::SetAdManagerInit([&] { order.push_back("ads:" + library->Calls().front()); });
    engine::Application::SetInternetReachabilityOverride(
        NetworkReachability::ReachableViaLocalAreaNetwork);

    auto* first = engine::GameObject::Create("QuenbyRec")->AddComponent<QuenbyRec>();
    harness.Step();
    EXPECT_EQ(QuenbyRec::Instance(), first);

    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("QuenbyRec"));
    second->AddComponent<QuenbyRec>();
    // Stepping past the delay gives a surviving second copy time to count as well. The stored 1 at
    // the end shows that it did not.
    harness.StepSeconds(2.5f);

    EXPECT_FALSE(second);

    EXPECT_EQ(QuenbyRec::Instance(), first);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<QuenbyRec>(), first);
    // The ad manager starts after the rating library was bound.
    EXPECT_EQ(order, (std::vector<std::string>{"trackers", "ads:with"}));
    EXPECT_EQ(StoredStarts(), 1);
}

TEST_F(QuenbyRecTest, WithoutARatingLibraryTheRequestDoesNothing) {
    // Replaces the fixture's recorder with no library at all. The start is still counted, so
    // counting does not depend on one.
    RivenmarksAppRate::InstallLibrary(nullptr);
    engine::LogCapture log;
    EXPECT_EQ(AppStart(true), 0);
    EXPECT_TRUE(RivenmarksAppRate::IsPCEditor());
    RivenmarksAppRate::ShowRateApp();
    for (const auto& e : log.Entries()) EXPECT_NE(e.message, "Show RateApp");
    EXPECT_EQ(StoredStarts(), 1);
}

TEST_F(QuenbyRecTest, InstanceWithoutABootstrapLogsAndGivesNothing) {
    engine::LogCapture log;
    EXPECT_EQ(QuenbyRec::Instance(), nullptr);
    ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_EQ(log.Entries().back().message, "QuenbyRecis nothing");
}

// The method is called directly and no frame is stepped, so the flag depends on the number of
// returns alone: one leaves it false, two set it.
TEST_F(QuenbyRecTest, SecondReturnToTheForegroundSetsTheAdFlag) {
    auto* rec = engine::GameObject::Create("QuenbyRec")->AddComponent<QuenbyRec>();
    rec->OnGameRefocused();
    EXPECT_FALSE(rec->IsShownAd());
    rec->OnGameRefocused();
    EXPECT_EQ(rec->Count(), 2);
    EXPECT_TRUE(rec->IsShownAd());
}

// Builds its own harness because it tests the desktop library directly, without a bootstrap. A
// library on which With was never called refuses and opens no alert.
TEST(DesktopAppRateLibraryTest, AsksOnceThroughTheAlertAndNotAfterRating) {
    engine::Harness harness;
    DesktopAppRateLibrary unbound;
    EXPECT_FALSE(unbound.ShowRateDialogIfMeetsConditions());
    EXPECT_EQ(engine::NativeAlert::OpenCount(), 0);

    DesktopAppRateLibrary lib;
    lib.With();
    lib.SetRemindInterval(1);
    EXPECT_TRUE(lib.ShowRateDialogIfMeetsConditions());
    ASSERT_NE(engine::NativeAlert::Top(), nullptr);
    EXPECT_EQ(engine::NativeAlert::Top()->buttons, (std::vector<std::string>{"Rate now", "Later"}));
    // Button 1 is "Later", so the refusal that follows comes from having asked already, not from a
    // rating.
    EXPECT_TRUE(engine::NativeAlert::Press(1));
    // One question per process at most.
    EXPECT_FALSE(lib.ShowRateDialogIfMeetsConditions());
}
