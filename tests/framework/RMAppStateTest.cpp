// RMAppState: background/foreground events only on focus changes while paused, named
// callbacks, and tear-down.
#include "framework/RMAppState.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppEvents.h"
#include "engine/testing/Harness.h"

using namespace com::brisel::rivenmarks;

namespace {

// SetUp fetches the component and binds one callback for each of the two events; both append to
// runs. Tests then feed pause and focus notices in, either directly or through engine::AppEvents,
// and RMAppState turns them into bus events on KERNEL_EVT that end in the callbacks. The order of
// notices matters, since a focus change counts only while the app is paused.
class RMAppStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = RMAppState::Instance();
        state->Initialize();
        // The two events keep separate maps, so the same name can be used in both without one
        // binding replacing the other.
        state->BindEvent_OnGameInBackgroud([this] { runs.push_back("background"); }, "test");
        state->BindEvent_OnGameIsFocused([this] { runs.push_back("focused"); }, "test");
    }

    // As a member it is built before SetUp runs, so the engine environment is in place when
    // Instance() is called.
    engine::Harness harness;
    RMAppState* state = nullptr;
    std::vector<std::string> runs;
};

// One platform notification, so that a test case can be written as a sequence of them.
struct Notice {
    enum Kind { Pause, Focus } kind;
    bool value;
};

}  // namespace

TEST_F(RMAppStateTest, EventsFollowFocusChangesWhilePaused) {
    // In the last case, pause and then focus loss give "background". The pause is lifted before
    // focus returns, so that focus change falls outside a pause and no "focused" follows.
    struct Case {
        const char* name;
        std::vector<Notice> notices;
        std::vector<std::string> runs;
    } cases[] = {
        {"paused, then focus lost",
         {{Notice::Pause, true}, {Notice::Focus, false}},
         {"background"}},
        {"then focus back while still paused",
         {{Notice::Pause, true}, {Notice::Focus, false}, {Notice::Focus, true}},
         {"background", "focused"}},
        {"focus lost while running", {{Notice::Focus, false}}, {}},
        {"pause alone sends nothing", {{Notice::Pause, true}, {Notice::Pause, false}}, {}},
        {"resumed before focus returns",
         {{Notice::Pause, true},
          {Notice::Focus, false},
          {Notice::Pause, false},
          {Notice::Focus, true}},
         {"background"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        // The component keeps its state between cases; the first one, for example, ends paused and
        // without focus. Pause is lifted before focus is given back, so this reset does not itself
        // count as a return to the foreground, and the clear after it drops anything recorded so
        // far.
        state->OnApplicationPause(false);
        state->OnApplicationFocus(true);
        runs.clear();
        for (const auto& n : c.notices) {
            // Through the platform's notifications, as the app receives them.
            if (n.kind == Notice::Pause)
                engine::AppEvents::RaisePause(n.value);
            else
                engine::AppEvents::RaiseFocus(n.value);
        }
        EXPECT_EQ(runs, c.runs);
    }
}

TEST_F(RMAppStateTest, EachEventIsSentOnceOnItsOwnId) {
    int background = 0, focused = 0;
    // Both handlers are kept in variables because the same values must be handed to Unsubscribe at
    // the end. They capture local counters by reference, so they have to leave the bus before the
    // test returns.
    auto countBackground = OnEvent::From([&](int, const EventParams&) { background++; });
    auto countFocused = OnEvent::From([&](int, const EventParams&) { focused++; });
    auto* bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::APP_ISBACKGROUND, countBackground,
                   TEventLayer::LayerEnum::KERNEL_EVT);
    bus->Subscribe(TGlobalEvents::APP_ISFOCUS, countFocused, TEventLayer::LayerEnum::KERNEL_EVT);
    engine::LogCapture log;
    state->OnApplicationPause(true);
    state->OnApplicationFocus(false);
    // One counter per id shows an event sent on the wrong id as well as one sent twice.
    EXPECT_EQ(background, 1);
    EXPECT_EQ(focused, 0);
    EXPECT_TRUE(log.Contains("[RMAppState]应用切入到了后台"));
    state->OnApplicationFocus(true);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(focused, 1);
    EXPECT_TRUE(log.Contains("[RMAppState]应用回到了前台"));
    bus->Unsubscribe(TGlobalEvents::APP_ISBACKGROUND, countBackground,
                     TEventLayer::LayerEnum::KERNEL_EVT);
    bus->Unsubscribe(TGlobalEvents::APP_ISFOCUS, countFocused, TEventLayer::LayerEnum::KERNEL_EVT);
}

TEST_F(RMAppStateTest, CallbacksByName) {
    state->BindEvent_OnGameInBackgroud([this] { runs.push_back("first"); }, "dup");
    // Binding a name again replaces the earlier callback, so "first" is never recorded.
    state->BindEvent_OnGameInBackgroud([this] { runs.push_back("second"); }, "dup");
    state->BindEvent_OnGameInBackgroud(nullptr, "empty");  // skipped when run
    state->OnApplicationPause(true);
    state->OnApplicationFocus(false);
    // The callback from SetUp comes first because it was bound first; by name, "dup" would precede
    // "test".
    EXPECT_EQ(runs, (std::vector<std::string>{"background", "second"}));

    runs.clear();
    state->UnBindEvent("test");  // from both maps
    state->UnBindEvent("never bound");
    // The app is still paused, so this sends the focused event, whose only callback has just been
    // unbound. The focus loss that follows then reaches "second" alone.
    state->OnApplicationFocus(true);
    state->OnApplicationFocus(false);
    EXPECT_EQ(runs, std::vector<std::string>{"second"});
}

TEST_F(RMAppStateTest, CallbacksMayUnbindOthersWhileTheyRun) {
    state->BindEvent_OnGameInBackgroud(
        [this] {
            runs.push_back("unbinder");
            // "later" has not had its turn yet, and unbinding it now keeps it from running in this
            // same round. "new", bound during the round, is not run in it either, unlike a handler
            // appended to the bus during a send.
            state->UnBindEvent("later");
            state->BindEvent_OnGameInBackgroud([this] { runs.push_back("new"); }, "new");
        },
        "unbinder");
    state->BindEvent_OnGameInBackgroud([this] { runs.push_back("later"); }, "later");
    state->OnApplicationPause(true);
    state->OnApplicationFocus(false);
    EXPECT_EQ(runs, (std::vector<std::string>{"background", "unbinder"}));
}

TEST_F(RMAppStateTest, AThrowingCallbackStopsTheRestAndIsLogged) {
    state->BindEvent_OnGameInBackgroud([] { throw std::runtime_error("callback failed"); }, "bad");
    state->BindEvent_OnGameInBackgroud([this] { runs.push_back("after"); }, "after");
    engine::LogCapture log;
    // Raised through AppEvents, where the callback's exception ends up in the log. If it escaped
    // from RaiseFocus, the test would fail at that call.
    engine::AppEvents::RaisePause(true);
    engine::AppEvents::RaiseFocus(false);
    EXPECT_EQ(runs, std::vector<std::string>{"background"});
    EXPECT_TRUE(log.Contains("callback failed"));
    // Lifting the pause first lets focus return without another event.
    engine::AppEvents::RaisePause(false);
    engine::AppEvents::RaiseFocus(true);
}

TEST_F(RMAppStateTest, DestroyingItUnsubscribesAndForgetsTheInstance) {
    auto* object = engine::GameObject::Find("[Singleton]RMAppState");
    ASSERT_NE(object, nullptr);
    // The immediate form finishes the tear-down before the next line, with no frame step in
    // between. From here on the state pointer is dangling, which is why the rest works with a
    // newly fetched instance.
    engine::Object::DestroyImmediate(object);
    GameEventMgr::Instance()->Send(TGlobalEvents::APP_ISBACKGROUND,
                                   TEventLayer::LayerEnum::KERNEL_EVT);
    EXPECT_TRUE(runs.empty());  // its handler left the bus

    RMAppState* fresh = RMAppState::Instance();
    ASSERT_NE(fresh, nullptr);
    fresh->OnApplicationPause(true);
    fresh->OnApplicationFocus(false);
    EXPECT_TRUE(runs.empty());  // the old callbacks went with the old component
}
