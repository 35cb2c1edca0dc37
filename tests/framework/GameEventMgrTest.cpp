// The event bus: keys per (id, layer), duplicate and limit refusals, walking while changing.
#include "framework/GameEventMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace com::brisel::rivenmarks;
using Layer = TEventLayer::LayerEnum;

namespace {

// The two large ids sit on either side of the limit: 65536 is still accepted, 65537 is refused.
// Small is an ordinary id. Having its own enum beside TGlobalEvents also shows that the bus takes
// ids from more than one enum type.
enum class TestIds { Small = 7, AtLimit = 65536, OverLimit = 65537 };

// Each handler appends only its letter, so the list shows which handlers ran and in what order.
struct Recorder {
    std::vector<std::string> calls;
    void A(int, const EventParams&) { calls.push_back("A"); }
    void B(int, const EventParams&) { calls.push_back("B"); }
    void C(int, const EventParams&) { calls.push_back("C"); }
};

// The bus is one shared instance, so handlers left by one test would still be there in the next.
// They are bound to the address of rec, which dies with the fixture; TearDown runs before that and
// takes them off the bus in time.
class GameEventMgrTest : public ::testing::Test {
protected:
    void SetUp() override { bus()->CleanUpAll(); }
    void TearDown() override { bus()->CleanUpAll(); }
    static GameEventMgr* bus() { return GameEventMgr::Instance(); }
    Recorder rec;
    // Each call builds a new OnEvent for the same object and method. The tests rely on two such
    // values counting as equal, because Unsubscribe and the duplicate check are handed a fresh
    // one.
    OnEvent A() { return OnEvent::Bind(&rec, &Recorder::A); }
    OnEvent B() { return OnEvent::Bind(&rec, &Recorder::B); }
    OnEvent C() { return OnEvent::Bind(&rec, &Recorder::C); }
};

}  // namespace

TEST_F(GameEventMgrTest, IdsAndLayersHaveSeparateLists) {
    // A shares only the layer with B, and C shares only the id. The first Send therefore reaches B
    // alone only if both parts of the pair are compared.
    bus()->Subscribe(TGlobalEvents::APP_ISBACKGROUND, A(), Layer::KERNEL_EVT);
    bus()->Subscribe(TGlobalEvents::APP_ISFOCUS, B(), Layer::KERNEL_EVT);
    bus()->Subscribe(TGlobalEvents::APP_ISFOCUS, C(), Layer::UI_EVT);

    EXPECT_TRUE(bus()->Send(TGlobalEvents::APP_ISFOCUS, Layer::KERNEL_EVT));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"B"}));
    rec.calls.clear();
    EXPECT_TRUE(bus()->Send(TGlobalEvents::APP_ISFOCUS, Layer::UI_EVT));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"C"}));
}

TEST_F(GameEventMgrTest, HandlerGetsTheCombinedKeyAndParameters) {
    int gotKey = -1;
    std::string gotParam;
    auto h = OnEvent::From([&](int key, const EventParams& p) {
        gotKey = key;
        // Parameters are read with any_cast, which needs the exact stored type. That is why the
        // sender wraps the text in std::string: a bare literal would be held as const char* and
        // the cast would throw.
        gotParam = std::any_cast<std::string>(p.at(0));
    });
    bus()->Subscribe(TGlobalEvents::PAUSE_GAME, h, Layer::AUDIO_EVT);
    bus()->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT, {std::string("x")});
    // The handler receives layer and id joined in one number: layer 2 times 65536 plus id 1000
    // gives 132072.
    EXPECT_EQ(gotKey, 2 * 65536 + 1000);
    EXPECT_EQ(gotParam, "x");
}

TEST_F(GameEventMgrTest, DuplicateSubscriptionIsRefusedAndLogged) {
    engine::LogCapture log;
    EXPECT_TRUE(bus()->Subscribe(TGlobalEvents::PAUSE_GAME, A(), Layer::AUDIO_EVT));
    // This is a second OnEvent object, yet it is refused, so equality goes by the bound target and
    // not by the identity of the wrapper. The single recorded call below confirms that the list
    // kept one entry.
    EXPECT_FALSE(bus()->Subscribe(TGlobalEvents::PAUSE_GAME, A(), Layer::AUDIO_EVT));
    EXPECT_TRUE(log.Contains("Already Register Same Event:PAUSE_GAME"));
    bus()->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT);
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(GameEventMgrTest, IdLimitIsInclusive) {
    engine::LogCapture log;
    EXPECT_TRUE(bus()->Subscribe(TestIds::AtLimit, A(), Layer::KERNEL_EVT));
    EXPECT_FALSE(bus()->Subscribe(TestIds::OverLimit, A(), Layer::KERNEL_EVT));
    EXPECT_FALSE(bus()->Send(TestIds::OverLimit, Layer::KERNEL_EVT));
    // One message comes from the refused Subscribe and one from the refused Send, both for 65537.
    // Accepting 65536 logs nothing.
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("键值超出TEventLayer的极限范围:65537"));
    EXPECT_TRUE(bus()->Send(TestIds::AtLimit, Layer::KERNEL_EVT));
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(GameEventMgrTest, SendAfterUnsubscribeAndSendToUnknownPair) {
    bus()->Subscribe(TestIds::Small, A(), Layer::GAMEPLAY_EVT);
    bus()->Unsubscribe(TestIds::Small, A(), Layer::GAMEPLAY_EVT);
    // Removing the last handler leaves the pair known to the bus, so Send still returns true
    // although nothing runs. False is for a pair with no list at all, as with UI_EVT below.
    EXPECT_TRUE(bus()->Send(TestIds::Small, Layer::GAMEPLAY_EVT));
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_FALSE(bus()->Send(TestIds::Small, Layer::UI_EVT));
    // Unsubscribing what was never there is silent.
    bus()->Unsubscribe(TestIds::Small, B(), Layer::RIVENMARKS_INTERNAL);
}

TEST_F(GameEventMgrTest, CleanUpRemovesOneLayerOnly) {
    bus()->Subscribe(TGlobalEvents::PAUSE_GAME, A(), Layer::AUDIO_EVT);
    bus()->Subscribe(TGlobalEvents::LIVE_GAME, B(), Layer::AUDIO_EVT);
    bus()->Subscribe(TGlobalEvents::PAUSE_GAME, C(), Layer::GAMEPLAY_EVT);
    bus()->CleanUp(Layer::AUDIO_EVT);
    // CleanUp drops the layer's lists themselves, so Send returns false here, unlike after an
    // Unsubscribe that merely empties a list.
    EXPECT_FALSE(bus()->Send(TGlobalEvents::PAUSE_GAME, Layer::AUDIO_EVT));
    EXPECT_FALSE(bus()->Send(TGlobalEvents::LIVE_GAME, Layer::AUDIO_EVT));
    EXPECT_TRUE(bus()->Send(TGlobalEvents::PAUSE_GAME, Layer::GAMEPLAY_EVT));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"C"}));
}

namespace {

// Handlers whose first call runs a one-off action on the bus.
struct Walker {
    std::vector<std::string> calls;
    std::function<void()> action;
    void Run(const char* name) {
        calls.push_back(name);
        // The action is moved out before it runs, so it happens once even though every handler
        // comes through here, and the second send changes nothing. The local copy also keeps the
        // callable alive while it executes. A is subscribed first, so it is A that uses it up.
        if (auto a = std::exchange(action, nullptr)) a();
    }
    void A(int, const EventParams&) { Run("A"); }
    void B(int, const EventParams&) { Run("B"); }
    void C(int, const EventParams&) { Run("C"); }
    void D(int, const EventParams&) { Run("D"); }
};

}  // namespace

TEST_F(GameEventMgrTest, HandlersMayChangeTheListWhileItIsSent) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(GameEventMgr*, Walker&)> action;  // run by A's first call
        // What should run in the send during which the list changes, and in the send after it.
        Names firstSend, secondSend;
    };
    auto on = [](Walker& w, void (Walker::*m)(int, const EventParams&)) {
        return OnEvent::Bind(&w, m);
    };
    // The list starts as A, B, C. When A removes itself, B moves into its place and must still be
    // reached, so the first send gives A, B, C and not A, C. Removing or adding a handler takes
    // effect within the running send, but clearing the whole bus does not: B and C still run, and
    // only the next send finds nothing.
    std::vector<Case> cases = {
        {"A removes itself",
         [&](GameEventMgr* b, Walker& w) { b->Unsubscribe(TestIds::Small, on(w, &Walker::A), Layer::UI_EVT); },
         {"A", "B", "C"}, {"B", "C"}},
        {"A removes the next one",
         [&](GameEventMgr* b, Walker& w) { b->Unsubscribe(TestIds::Small, on(w, &Walker::B), Layer::UI_EVT); },
         {"A", "C"}, {"A", "C"}},
        {"A removes the last one",
         [&](GameEventMgr* b, Walker& w) { b->Unsubscribe(TestIds::Small, on(w, &Walker::C), Layer::UI_EVT); },
         {"A", "B"}, {"A", "B"}},
        {"A appends a handler, reached in the same send",
         [&](GameEventMgr* b, Walker& w) { b->Subscribe(TestIds::Small, on(w, &Walker::D), Layer::UI_EVT); },
         {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
        {"A clears the whole bus",
         [&](GameEventMgr* b, Walker&) { b->CleanUpAll(); },
         {"A", "B", "C"}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Handlers from the previous case point at a Walker that was destroyed at the end of its
        // loop pass, so they must be gone before anything is sent again.
        bus()->CleanUpAll();
        Walker w;
        for (auto m : {&Walker::A, &Walker::B, &Walker::C})
            bus()->Subscribe(TestIds::Small, on(w, m), Layer::UI_EVT);
        w.action = [&] { c.action(bus(), w); };
        bus()->Send(TestIds::Small, Layer::UI_EVT);
        EXPECT_EQ(w.calls, c.firstSend);
        w.calls.clear();
        bus()->Send(TestIds::Small, Layer::UI_EVT);
        EXPECT_EQ(w.calls, c.secondSend);
    }
}

TEST_F(GameEventMgrTest, AThrowingHandlerStopsTheSend) {
    bus()->Subscribe(TestIds::Small, OnEvent::From([](int, const EventParams&) {
                         throw std::runtime_error("boom");
                     }),
                     Layer::UI_EVT);
    // B stands behind the throwing handler, so an empty record shows that the exception left Send
    // before B's turn.
    bus()->Subscribe(TestIds::Small, B(), Layer::UI_EVT);
    EXPECT_THROW(bus()->Send(TestIds::Small, Layer::UI_EVT), std::runtime_error);
    EXPECT_TRUE(rec.calls.empty());
}
