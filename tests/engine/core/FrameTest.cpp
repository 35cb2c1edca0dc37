// The order of one frame: phases, hooks, component callbacks, routines, destroys, scene change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using coretest::Events;
using coretest::Note;
using coretest::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Runs until its owner stops it, leaving two notes per frame. Awaiting nullptr resumes it in the
// TimedSteps phase, and WaitForEndOfFrame resumes it later in that same frame, after Render. The
// two notes therefore mark both points where a frame runs routines.
Coroutine NextFrameThenEndOfFrame() {
    for (;;) {
        co_await nullptr;
        Note("routine.next");
        co_await WaitForEndOfFrame{};
        Note("routine.eof");
    }
}

// The switch has no default label, so a compiler that checks enum switches can point out a phase
// without a case.
const char* PhaseName(FramePhase p) {
    switch (p) {
        case FramePhase::Events:
            return "Events";
        case FramePhase::FixedSteps:
            return "FixedSteps";
        case FramePhase::Input:
            return "Input";
        case FramePhase::Update:
            return "Update";
        case FramePhase::TimedSteps:
            return "TimedSteps";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::Render:
            return "Render";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
        case FramePhase::Cleanup:
            return "Cleanup";
    }
    // Reached only when the value matches none of the cases.
    return "?";
}

TEST(FrameTest, OneFrameRunsInTheWrittenOrder) {
    coretest::EventsReset events;
    Harness harness(Harness::Options{0.02f});
    Time::SetFixedDeltaTime(0.02f);  // one fixed step per frame
    const FramePhase phases[] = {FramePhase::Events, FramePhase::FixedSteps, FramePhase::Input,
                                 FramePhase::Update, FramePhase::TimedSteps, FramePhase::LateUpdate,
                                 FramePhase::Render, FramePhase::EndOfFrame, FramePhase::Cleanup};
    // Each hook captures its own copy of p because it runs long after the loop has ended. A hook's
    // note comes after the work of its phase, so it closes that phase in the expected list.
    for (FramePhase p : phases)
        Frame::AddHook(p, [p] {
            EXPECT_EQ(Frame::CurrentPhase(), p);
            EXPECT_TRUE(Frame::InFrame());
            Note(std::string("hook.") + PhaseName(p));
        });
    SceneManager::RegisterScene(
        "Next", [] { GameObject::Create("NextRoot")->AddComponent<Recorder>("next"); });
    // The frame count goes into the note so that the list also shows when the unload happens: in
    // the second frame, the one that asked for it.
    SceneManager::AddSceneUnloaded([](const Scene& s) {
        Note("unloaded." + s.name + "(" + std::to_string(Time::FrameCount()) + ")");
    });
    SceneManager::AddSceneLoaded([](const Scene& s) { Note("loaded." + s.name); });
    SceneManager::LoadSceneImmediate("First");  // not registered: logged, nothing happens
    SceneManager::RegisterScene("First", [] {});
    // First has to be active before the objects below are created. They then belong to it, and the
    // change to Next takes them down, except Keeper.
    SceneManager::LoadSceneImmediate("First");

    GameObject* go = GameObject::Create("A");
    Recorder* a = go->AddComponent<Recorder>("a");
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>("victim");
    GameObject* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    keeper->AddComponent<Recorder>("keeper")->SetEnabled(false);  // silent, but kept
    a->StartCoroutine(NextFrameThenEndOfFrame());
    // Runs in the first frame, whose Update phase is already over. That is why late.Start appears
    // in the second frame, after the fixed step.
    a->on["LateUpdate"] = [](Recorder& self) {
        // Added during this frame: its Start comes first thing in the next Update phase.
        self.GetGameObject()->AddComponent<Recorder>("late");
        self.on.erase("LateUpdate");
    };
    harness.Step();

    // Both requests come from the first Update of the second frame. The victim still gets its
    // Update and LateUpdate, because the destroy and the scene change wait for Cleanup.
    a->on["Update"] = [victim](Recorder&) {
        Object::Destroy(victim);
        SceneManager::LoadScene("Next");
    };
    // Drops the setup and first-frame notes, so the list below covers exactly one frame.
    Events().clear();
    harness.Step();

    // Frame and fixed step are both 0.02, hence a single round of FixedUpdate. In the scene change
    // every OnDisable comes before the first OnDestroy, and Next is built only after First is
    // gone. The new component wakes in Cleanup but has no Start yet, since the Update phase has
    // passed.
    EXPECT_THAT(Events(), ElementsAreArray<std::string>({
                              "hook.Events",
                              "a.FixedUpdate",  // "late" has not started: no FixedUpdate yet
                              "victim.FixedUpdate",
                              "hook.FixedSteps",
                              "hook.Input",
                              "late.Start",
                              "a.Update",
                              "victim.Update",
                              "late.Update",
                              "hook.Update",
                              "routine.next",
                              "hook.TimedSteps",
                              "a.LateUpdate",
                              "victim.LateUpdate",
                              "late.LateUpdate",
                              "hook.LateUpdate",
                              "hook.Render",
                              "routine.eof",
                              "hook.EndOfFrame",
                              // Cleanup: the deferred destroy, then the scene change.
                              "victim.OnDisable",
                              "victim.OnDestroy",
                              "a.OnDisable",
                              "late.OnDisable",
                              "a.OnDestroy",
                              "late.OnDestroy",
                              "unloaded.First(2)",
                              "next.Awake",
                              "next.OnEnable",
                              "loaded.Next",
                              "hook.Cleanup",
                          }));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    // Find sees active objects only. Keeper qualifies because just its component was disabled, not
    // the object.
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_FALSE(Frame::InFrame());
}

TEST(FrameTest, HooksRunByOrderThenRegistrationAndMayChangeTheListWhileRunning) {
    coretest::EventsReset events;
    Harness harness;
    // Counts the passes of the adder, so that it adds its three hooks in the first frame only.
    int late = 0;
    Frame::AddHook(FramePhase::Update, [] { Note("b0"); });
    int removable = Frame::AddHook(
        FramePhase::Update, [] { Note("removed"); }, 5);
    Frame::AddHook(
        FramePhase::Update, [] { Note("c5"); }, 5);
    // Captures by reference, so late and removable must outlive every Step that runs this hook.
    auto adder = [&] {
        Note("a-1");
        // Runs before the order 5 hooks are reached, so "removed" never shows up. In the second
        // frame the same id is removed again, which leaves the other hooks untouched.
        Frame::RemoveHook(removable);
        // Added while the phase runs: behind the running hook it joins this pass; ahead of
        // it, it waits for the next frame. Either way it never runs twice in a pass.
        if (late++ == 0) {
            Frame::AddHook(
                FramePhase::Update, [] { Note("ahead-5"); }, -5);
            Frame::AddHook(
                FramePhase::Update, [] { Note("behind-1"); }, -1);
            Frame::AddHook(
                FramePhase::Update, [] { Note("behind9"); }, 9);
        }
    };
    Frame::AddHook(FramePhase::Update, adder, -1);
    harness.Step();
    // Lower orders run first, and b0 has the default order, between -1 and 5. behind-1 shares -1
    // with the adder but was registered later, so it follows it. ahead-5 belongs before the
    // running hook and misses this pass.
    EXPECT_THAT(Events(), ElementsAre("a-1", "behind-1", "b0", "c5", "behind9"));
    Events().clear();
    harness.Step();
    EXPECT_THAT(Events(), ElementsAre("ahead-5", "a-1", "behind-1", "b0", "c5", "behind9"));
}

TEST(FrameTest, AHookThatClearsTheHooksEndsThePhase) {
    coretest::EventsReset events;
    Harness harness;
    Frame::AddHook(FramePhase::Render, [] {
        Note("clearing");
        Frame::ClearHooks();
    });
    Frame::AddHook(FramePhase::Render, [] { Note("never"); });
    // The first frame notes "clearing" and drops both hooks, including the one still waiting in
    // the phase. The second frame finds none, so one note remains from two frames.
    harness.StepFrames(2);
    EXPECT_THAT(Events(), ElementsAre("clearing"));
}

TEST(FrameTest, HooksOfTheFixedPhaseRunOncePerStepAfterFixedUpdate) {
    coretest::EventsReset events;
    Harness harness(Harness::Options{0.03f});
    Time::SetFixedDeltaTime(0.02f);
    GameObject::Create("A")->AddComponent<Recorder>("a");
    // Reaches time 0.03 with one fixed step at 0.02, which the component misses because it has not
    // started yet. The hook is added only afterwards, so it counts the second frame alone.
    harness.Step();  // start it
    Events().clear();
    Frame::AddHook(FramePhase::FixedSteps, [] {
        EXPECT_TRUE(Time::InFixedStep());
        // Inside a fixed step DeltaTime reads the step length of 0.02, not the frame length of
        // 0.03.
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
        Note("hook");
    });
    harness.Step();  // time 0.06: steps at 0.04 and 0.06
    std::vector<std::string> fixed;
    for (auto& e : Events())
        if (e == "hook" || e == "a.FixedUpdate") fixed.push_back(e);
    // The alternation shows that the hook closes each step, rather than running once after both.
    EXPECT_THAT(fixed, ElementsAre("a.FixedUpdate", "hook", "a.FixedUpdate", "hook"));
}

}  // namespace
