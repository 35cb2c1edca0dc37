// Timed steps: waits in scaled and real time, owners, nesting, stopping, exceptions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using coretest::Events;
using coretest::Note;
using ::testing::ElementsAre;

namespace {

// Sets a flag when the routine's frame is destroyed: shows that a stopped routine is freed.
// Shared, since a frame may outlive the test body until the harness resets.
using Flag = std::shared_ptr<bool>;
// Starts false. The test and the routine's guard each hold a share, so either may go first.
Flag NewFlag() {
    return std::make_shared<bool>(false);
}
// The destructor does the reporting. Declaring the move constructor also rules out copies, so a
// guard can be handed on but not duplicated.
struct FrameGuard {
    explicit FrameGuard(Flag f) : destroyed(std::move(f)) {}
    // Moving empties the source's pointer, so the temporaries left behind when a guard is passed
    // into a routine do not set the flag when they die.
    FrameGuard(FrameGuard&& o) noexcept : destroyed(std::move(o.destroyed)) {}
    ~FrameGuard() {
        if (destroyed) *destroyed = true;
    }
    Flag destroyed;
};

struct Host : Component {};

class CoroutineTest : public ::testing::Test {
protected:
    // Frames of 1/8 s: exact in binary, so the seconds below add up exactly.
    CoroutineTest() : harness(Harness::Options{0.125f}) {
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    // Declared before the harness, so it is built first and destroyed after it.
    coretest::EventsReset events;
    Harness harness;
    Host* host = nullptr;
};

// Works for any awaitable. The frame number is written only on resuming, so a caller's initial
// value left unchanged means the wait never ended.
template <class Wait>
Coroutine WaitThenMark(Wait wait, int* resumedAtFrame) {
    co_await std::move(wait);
    *resumedAtFrame = Time::FrameCount();
}

TEST(CoroutineWaitTest, WaitsResumeInTheExpectedFrame) {
    struct Case {
        const char* name;
        float timeScale;
        // A plain function pointer, so that each case builds its routine inside its own harness,
        // after the time scale is set.
        Coroutine (*start)(int*);
        int expectedFrame;  // -1: not within 40 frames
    };
    // Frames last 1/8 s, so one second takes 8 frames, or 4 at double scale. A wait of zero
    // seconds still costs a frame, while an invalid nested routine costs none and continues inside
    // StartCoroutine.
    const Case cases[] = {
        {"null", 1, [](int* f) { return WaitThenMark(nullptr, f); }, 1},
        {"next frame", 1, [](int* f) { return WaitThenMark(WaitForNextFrame{}, f); }, 1},
        {"end of frame (started outside a frame)", 1,
         [](int* f) { return WaitThenMark(WaitForEndOfFrame{}, f); }, 1},
        {"seconds 1", 1, [](int* f) { return WaitThenMark(WaitForSeconds{1}, f); }, 8},
        {"seconds 0", 1, [](int* f) { return WaitThenMark(WaitForSeconds{0}, f); }, 1},
        {"seconds at scale 2", 2, [](int* f) { return WaitThenMark(WaitForSeconds{1}, f); }, 4},
        {"seconds at scale 0", 0, [](int* f) { return WaitThenMark(WaitForSeconds{1}, f); }, -1},
        {"realtime at scale 0", 0,
         [](int* f) { return WaitThenMark(WaitForSecondsRealtime{1}, f); }, 8},
        {"realtime at scale 2", 2,
         [](int* f) { return WaitThenMark(WaitForSecondsRealtime{1}, f); }, 8},
        {"until", 1,
         [](int* f) { return WaitThenMark(WaitUntil{[] { return Time::FrameCount() >= 5; }}, f); },
         5},
        {"while", 1,
         [](int* f) { return WaitThenMark(WaitWhile{[] { return Time::FrameCount() < 3; }}, f); },
         3},
        {"invalid nested routine", 1, [](int* f) { return WaitThenMark(Coroutine(), f); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, because the expected values are absolute frame numbers.
        Harness fresh(Harness::Options{0.125f});
        Host* h = GameObject::Create("Host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        int frame = -1;
        h->StartCoroutine(c.start(&frame));
        // Stops at the first resume or after 40 frames, 5 s of real time, which is ample for the
        // longest wait expected to end.
        for (int i = 0; i < 40 && frame < 0; ++i) fresh.Step();
        EXPECT_EQ(frame, c.expectedFrame);
    }
}

// Each wait is four frames long at normal speed. The stage shows which one has ended.
Coroutine ScaledThenReal(int* stage) {
    co_await WaitForSeconds{0.5f};
    *stage = 1;
    co_await WaitForSecondsRealtime{0.5f};
    *stage = 2;
}

TEST_F(CoroutineTest, ScaledWaitsFreezeWhileTheTimeScaleIsZero) {
    int stage = 0;
    host->StartCoroutine(ScaledThenReal(&stage));
    Time::SetTimeScale(0);
    // 2.5 s of real time pass but no scaled time, so the first wait has not moved at all.
    harness.StepFrames(20);
    EXPECT_EQ(stage, 0);
    Time::SetTimeScale(1);
    // The full four frames are still needed, since the frozen ones counted for nothing.
    harness.StepFrames(4);
    EXPECT_EQ(stage, 1);
    Time::SetTimeScale(0);
    // The second wait runs in real time and ends although the scale is zero again.
    harness.StepFrames(4);
    EXPECT_EQ(stage, 2);
}

// `counter` must outlive the routine's last frame; the harness stops it before any later one.
Coroutine Forever(int* counter, Flag destroyed) {
    // A local of the routine, so it exists once the body has started. StartCoroutine runs the body
    // up to its first wait, so that is before any frame is stepped.
    FrameGuard guard{destroyed};
    for (;;) {
        // Waiting comes before counting, so the counter equals the number of times the routine was
        // resumed.
        co_await nullptr;
        ++*counter;
    }
}

TEST(CoroutineOwnerTest, ARoutineStopsWithItsOwner) {
    struct Case {
        const char* name;
        void (*end)(Host*);
    };
    const Case cases[] = {
        {"deferred object destroy", [](Host* h) { Object::Destroy(h->GetGameObject()); }},
        {"immediate object destroy", [](Host* h) { Object::DestroyImmediate(h->GetGameObject()); }},
        {"component destroy", [](Host* h) { Object::Destroy(h); }},
        {"deactivation", [](Host* h) { h->GetGameObject()->SetActive(false); }},
        {"StopAllCoroutines", [](Host* h) { h->StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness fresh(Harness::Options{0.125f});
        Host* h = GameObject::Create("Host")->AddComponent<Host>();
        int counter = 0;
        Flag destroyed = NewFlag();
        CoroutineHandle handle = h->StartCoroutine(Forever(&counter, destroyed));
        fresh.StepFrames(2);
        EXPECT_EQ(counter, 2);
        EXPECT_TRUE(Coroutines::IsRunning(handle));
        c.end(h);
        // More than one frame, so that a deferred destroy has been carried out before the checks.
        fresh.StepFrames(3);
        // A deferred destroy still lets the routine run in its last frame.
        EXPECT_LE(counter, 3);
        // Shows that the routine's frame was really freed, not merely left out of later passes.
        EXPECT_TRUE(*destroyed);
        EXPECT_FALSE(Coroutines::IsRunning(handle));
        EXPECT_EQ(Coroutines::Count(), 0u);
    }
}

// Unlike deactivating the whole object, which ends the routines, disabling just the component
// leaves them running.
TEST_F(CoroutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    int counter = 0;
    Flag destroyed = NewFlag();
    host->StartCoroutine(Forever(&counter, destroyed));
    host->SetEnabled(false);
    harness.StepFrames(3);
    EXPECT_EQ(counter, 3);
}

// With zero frames it never waits, so it begins and ends within the same call. The end note
// carries the frame number, which lets the tests check timing as well as order.
Coroutine Child(const char* name, int frames) {
    Note(std::string(name) + ".begin");
    for (int i = 0; i < frames; ++i) co_await nullptr;
    Note(std::string(name) + ".end(" + std::to_string(Time::FrameCount()) + ")");
}

Coroutine Parent() {
    Note("parent.begin");
    // Awaiting the routine directly nests it: the parent goes on in the very frame the child ends.
    co_await Child("child", 2);
    Note("parent.middle(" + std::to_string(Time::FrameCount()) + ")");
    co_await Child("second", 0);
    Note("parent.end");
}

TEST_F(CoroutineTest, NestedRoutinesRunInsideTheirParent) {
    CoroutineHandle handle = host->StartCoroutine(Parent());
    // Both have begun before any frame is stepped, since starting runs the parent, and the child
    // inside it, up to the first real wait.
    EXPECT_THAT(Events(), ElementsAre("parent.begin", "child.begin"));
    harness.StepFrames(3);
    // The child ends in frame 2. The second child has nothing to wait for, so the rest follows in
    // that same frame.
    EXPECT_THAT(Events(),
                ElementsAre("parent.begin", "child.begin", "child.end(2)", "parent.middle(2)",
                            "second.begin", "second.end(2)", "parent.end"));
    EXPECT_FALSE(Coroutines::IsRunning(handle));
}

TEST_F(CoroutineTest, StoppingTheParentStopsItsNestedRoutine) {
    CoroutineHandle handle = host->StartCoroutine(Parent());
    // One step leaves the child in the second of its two waits. The missing end note then shows
    // that stopping by the parent's handle reached it.
    harness.Step();
    host->StopCoroutine(handle);
    harness.StepFrames(3);
    EXPECT_THAT(Events(), ElementsAre("parent.begin", "child.begin"));
}

struct Waiter : Component {
    Coroutine WaitFor(Coroutine other) {
        // Here the other routine is started on its own and its handle is awaited, instead of
        // nesting it.
        co_await StartCoroutine(std::move(other));
        Note("waiter.resumed(" + std::to_string(Time::FrameCount()) + ")");
    }
};

TEST_F(CoroutineTest, ARoutineCanWaitForAStartedRoutine) {
    Waiter* w = host->GetGameObject()->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitFor(Child("other", 2)));
    harness.StepFrames(4);
    // The other routine ends in frame 2 and the waiter resumes in frame 3, one frame later than a
    // nesting parent would.
    EXPECT_THAT(Events(), ElementsAre("other.begin", "other.end(2)", "waiter.resumed(3)"));
}

Coroutine StopsItself(CoroutineHandle* self, int* reached) {
    // This wait has to come first: the handle behind `self` is assigned when StartCoroutine
    // returns, which is after the body has run up to here.
    co_await nullptr;
    *reached = 1;
    Coroutines::Stop(*self);
    *reached = 2;  // runs: the stop takes effect at the next wait
    co_await nullptr;
    *reached = 3;
}

// The guard is a parameter, so it lives in the frame even before the routine first runs.
Coroutine GuardedChild(FrameGuard guard) { co_await nullptr; }

// Stops itself, then hands over a nested routine at its next wait.
Coroutine StopsThenNests(CoroutineHandle* self, Flag childDestroyed) {
    // As in StopsItself, lets the caller store the handle before it is read.
    co_await nullptr;
    Coroutines::Stop(*self);
    // The child is created after the stop was requested. Its guard sits in the parameter, so
    // freeing the child sets the flag even if its body never ran.
    co_await GuardedChild(FrameGuard(childDestroyed));
}

Coroutine StopsOther(CoroutineHandle* other) {
    co_await nullptr;
    Coroutines::Stop(*other);
}

TEST_F(CoroutineTest, StopCoroutineFromInsideAndOutside) {
    CoroutineHandle self;
    int reached = 0;
    self = host->StartCoroutine(StopsItself(&self, &reached));
    harness.StepFrames(3);
    // 2 and not 3: the code after the stop ran up to the next wait and no further.
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(Coroutines::IsRunning(self));

    // One routine stops another that is later in the same pass: it does not run again.
    CoroutineHandle victim;
    int counter = 0;
    Flag destroyed = NewFlag();
    // Started before its victim, so it comes earlier in the pass and the stop arrives before the
    // victim's first resume. That is why the counter stays at 0.
    host->StartCoroutine(StopsOther(&victim));
    victim = host->StartCoroutine(Forever(&counter, destroyed));
    harness.StepFrames(3);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(*destroyed);

    // A nested routine handed over at the wait where the stop takes effect is freed too.
    CoroutineHandle nesting;
    Flag childDestroyed = NewFlag();
    nesting = host->StartCoroutine(StopsThenNests(&nesting, childDestroyed));
    harness.Step();
    EXPECT_TRUE(*childDestroyed);
    EXPECT_FALSE(Coroutines::IsRunning(nesting));

    // Stopping a routine twice, or one that ended, or none, is harmless.
    host->StopCoroutine(victim);
    host->StopCoroutine(self);
    host->StopCoroutine({});
}

TEST_F(CoroutineTest, StopAllStopsOnlyThatOwnersRoutines) {
    Host* other = GameObject::Create("Other")->AddComponent<Host>();
    int mine = 0, theirs = 0;
    Flag d1 = NewFlag(), d2 = NewFlag(), d3 = NewFlag();
    host->StartCoroutine(Forever(&mine, d1));
    host->StartCoroutine(Forever(&mine, d2));
    other->StartCoroutine(Forever(&theirs, d3));
    harness.Step();
    host->StopAllCoroutines();
    harness.StepFrames(2);
    // Two routines share this counter and each ran for one frame before the stop. The other
    // owner's routine ran in all three frames.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 3);
    EXPECT_TRUE(*d1 && *d2);
    // Still false, because that routine is alive until the harness resets.
    EXPECT_FALSE(*d3);
}

// With 0 frames it throws while still inside StartCoroutine; otherwise it throws in the pass that
// resumes it from its last wait.
Coroutine Throws(int afterFrames) {
    for (int i = 0; i < afterFrames; ++i) co_await nullptr;
    throw std::runtime_error("routine failed");
}

Coroutine ParentOfThrower(bool* continued) {
    // The child's exception does not come out of this wait. The child just ends, and the parent
    // carries on with the next line.
    co_await Throws(1);
    *continued = true;
}

TEST_F(CoroutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    int counter = 0;
    Flag destroyed = NewFlag();
    bool parentContinued = false;
    host->StartCoroutine(Forever(&counter, destroyed));
    CoroutineHandle atOnce = host->StartCoroutine(Throws(0));
    CoroutineHandle later = host->StartCoroutine(Throws(2));
    host->StartCoroutine(ParentOfThrower(&parentContinued));
    // Already over before a frame is stepped, and the exception did not escape from
    // StartCoroutine.
    EXPECT_FALSE(Coroutines::IsRunning(atOnce));
    harness.StepFrames(4);
    // One entry for each thrower: at once, after two frames, and the one nested in the parent.
    EXPECT_EQ(log.Count(LogType::Exception), 3u);
    EXPECT_TRUE(log.Contains("routine failed"));
    EXPECT_FALSE(Coroutines::IsRunning(later));
    EXPECT_TRUE(parentContinued);
    // The endless routine missed none of the four frames, so the failures around it did not
    // disturb the pass.
    EXPECT_EQ(counter, 4);
}

TEST_F(CoroutineTest, AThrowingConditionEndsItsRoutine) {
    LogCapture log;
    int frame = -1;
    CoroutineHandle handle = host->StartCoroutine(WaitThenMark(
        WaitUntil{[]() -> bool { throw std::runtime_error("condition failed"); }}, &frame));
    harness.StepFrames(2);
    // The routine ended in its wait, so the line that records the frame was never reached.
    EXPECT_EQ(frame, -1);
    EXPECT_FALSE(Coroutines::IsRunning(handle));
    // One entry after two frames: the failed condition is not tried again.
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

Coroutine EndOfFrameLoop(int* count) {
    for (;;) {
        // After resuming, the loop waits again at once. That wait must last until the end of the
        // following frame, or the count would run ahead of the frames.
        co_await WaitForEndOfFrame{};
        ++*count;
    }
}

TEST_F(CoroutineTest, EndOfFrameWaitsResumeOncePerFrame) {
    int count = 0;
    host->StartCoroutine(EndOfFrameLoop(&count));
    harness.StepFrames(5);
    EXPECT_EQ(count, 5);
}

Coroutine Ownerless(int* count) {
    for (int i = 0; i < 3; ++i) {
        co_await nullptr;
        ++*count;
    }
}

TEST_F(CoroutineTest, OwnerlessRoutinesRunUntilTheyEnd) {
    int count = 0;
    // A null owner ties the routine to no component, so the handle is the way to follow it.
    CoroutineHandle h = Coroutines::Start(Ownerless(&count), nullptr);
    // Destroys the fixture's host to show that the routine does not depend on it.
    Object::DestroyImmediate(host->GetGameObject());
    harness.StepFrames(5);
    // The loop ends by itself after three waits; the two further frames add nothing.
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(Coroutines::IsRunning(h));
}

}  // namespace
