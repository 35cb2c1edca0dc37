// Component lifecycle: callback order, activation, deferred destroys, handles, builders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using coretest::Events;
using coretest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test gets a fresh engine and an empty event list, so expected lists start from the test's
// own first object.
class LifecycleTest : public ::testing::Test {
protected:
    // Frames of one fixed step each, so FixedUpdate shows up once per frame.
    LifecycleTest() : harness(Harness::Options{0.02f}) { Time::SetFixedDeltaTime(0.02f); }
    // Declared before the harness so that it is constructed first and destroyed last. The event
    // list is thus still in place while the harness shuts down.
    coretest::EventsReset events;
    Harness harness;
};

// Follows one component from Awake to OnDestroy. Awake and OnEnable run inside AddComponent, while
// Start waits for the first Update phase.
TEST_F(LifecycleTest, CallbacksRunInOrderAndDestroyWaitsForTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("A");
    Recorder* a = go->AddComponent<Recorder>("a");
    EXPECT_THAT(Events(), ElementsAre("a.Awake", "a.OnEnable"));

    Events().clear();
    harness.Step();  // no FixedUpdate yet: Start comes in the Update phase
    EXPECT_THAT(Events(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));

    Events().clear();
    harness.Step();
    EXPECT_THAT(Events(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));

    // Handles turn null when their object goes. The raw pointers go and a do not, so the checks
    // after the destroy use the handles.
    Ref<GameObject> goRef(go);
    Ref<Recorder> aRef(a);
    a->on["Update"] = [&](Recorder& self) {
        Object::Destroy(self.GetGameObject());
        // Still there until the end of the frame.
        EXPECT_TRUE(goRef);
        EXPECT_TRUE(goRef->IsDestroyRequested());
    };
    Events().clear();
    harness.Step();
    // The destroy was requested in Update, yet LateUpdate still runs. OnDisable and OnDestroy
    // close the frame.
    EXPECT_THAT(Events(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                      "a.OnDestroy"));
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(goRef.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_THAT(GameObject::AllObjects(), IsEmpty());

    Events().clear();
    // Further frames must stay silent, which shows that the destroyed component has left the
    // update lists.
    harness.StepFrames(2);
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(LifecycleTest, ComponentDestroyLeavesTheObjectAndIsDeferred) {
    GameObject* go = GameObject::Create("A");
    Recorder* a = go->AddComponent<Recorder>("a");
    Recorder* b = go->AddComponent<Recorder>("b");
    harness.Step();
    Ref<Recorder> aRef(a);
    Object::Destroy(a);
    // A requested destroy does not hide the component: it is still the first match until the
    // coming frame ends.
    EXPECT_EQ(go->GetComponent<Recorder>(), a);
    Events().clear();
    harness.Step();
    // Destroy was called between frames, so a still gets the whole next frame before it goes.
    EXPECT_THAT(Events(),
                ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                            "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(aRef);
    // With a gone, the same lookup falls through to b, and the object itself lives on.
    EXPECT_EQ(go->GetComponent<Recorder>(), b);
    Events().clear();
    harness.Step();
    EXPECT_THAT(Events(), ElementsAre("b.FixedUpdate", "b.Update", "b.LateUpdate"));
}

// The 0.5 delay counts scaled time. The three frames add 0.25, 0 and 0.25, so the object outlives
// the second frame, although 0.5 of unscaled time has passed by then, and goes in the third.
TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    harness.Step(0.25f);
    Time::SetTimeScale(0);
    harness.Step(0.25f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    harness.Step(0.25f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateRunsCallbacksAndNullsHandlesAtOnce) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    Ref<GameObject> childRef(child);
    Events().clear();
    // No Step follows: the callbacks and the nulling of handles are complete when this call
    // returns.
    Object::DestroyImmediate(parent);
    // Every OnDisable of the tree, then every OnDestroy.
    EXPECT_THAT(Events(), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_FALSE(childRef);
}

// Destroys nested inside destroy callbacks must neither repeat a callback nor change the order
// that a plain destroy of the same tree gives.
TEST_F(LifecycleTest, DestroyFromDestroyCallbacksRunsEachCallbackOnce) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    Recorder* p = parent->AddComponent<Recorder>("p");
    Recorder* c = child->AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent), childRef(child);
    // Each tries to take down the other, and itself, while the tree is going.
    p->on["OnDestroy"] = [&](Recorder& self) {
        Object::DestroyImmediate(childRef.Get());
        Object::DestroyImmediate(self.GetGameObject());
    };
    // Comes while the parent is still disabling its tree, so this asks for a destroy that is
    // already under way.
    c->on["OnDisable"] = [&](Recorder&) { Object::DestroyImmediate(parentRef.Get()); };
    c->on["OnDestroy"] = [&](Recorder& self) {
        Object::DestroyImmediate(self.GetGameObject());
        // A new child under a dying parent is refused and stays a root.
        GameObject* late = GameObject::Create("Late", self.GetTransform());
        EXPECT_EQ(late->GetTransform()->Parent(), nullptr);
    };
    // Captures the message about the refused parent, which is checked at the end.
    LogCapture log;
    Events().clear();
    Object::DestroyImmediate(parent);
    EXPECT_THAT(Events(), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The refused child is not lost with the tree: it stays findable as a root object.
    ASSERT_NE(GameObject::Find("Late"), nullptr);
    EXPECT_TRUE(log.Contains("being destroyed"));
}

// Awake depends on the whole chain of parents being active, not on the object's own flag. The
// child is active itself but sits below an inactive parent.
TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Recorder* c = child->AddComponent<Recorder>("c");
    Recorder* off = child->AddComponent<Recorder>("off");
    // Disabled before it ever woke, so this causes no callback now and holds back OnEnable later.
    off->SetEnabled(false);
    // Frames alone wake nothing: the event list stays empty until the parent becomes active.
    harness.StepFrames(2);
    EXPECT_THAT(Events(), IsEmpty());

    parent->SetActive(true);
    // A disabled component is awoken with its object, but not enabled.
    EXPECT_THAT(Events(), ElementsAre("c.Awake", "c.OnEnable", "off.Awake"));
    Events().clear();
    harness.Step();
    EXPECT_THAT(Events(), ElementsAre("c.Start", "c.Update", "c.LateUpdate"));

    Events().clear();
    // OnEnable runs at once, before the Step. Start comes in the Update phase, after the fixed
    // step, so off has no FixedUpdate in this frame. Its Start precedes c.Update because waiting
    // Starts run before the Updates.
    off->SetEnabled(true);
    harness.Step();
    EXPECT_THAT(Events(), ElementsAre("off.OnEnable", "c.FixedUpdate", "off.Start", "c.Update",
                                      "off.Update", "c.LateUpdate", "off.LateUpdate"));
    (void)c;
}

// An OnDisable or OnDestroy without an earlier Awake would ask a component to undo a setup it
// never did.
TEST_F(LifecycleTest, NeverAwokenComponentsGetNoDestroyCallbacks) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    Object::Destroy(go);
    harness.Step();
    EXPECT_THAT(Events(), IsEmpty());
}

// Adds one per frame for as long as its owner lets it run. The int must outlive the routine, as
// only its address is held.
Coroutine CountFrames(int* counter) {
    for (;;) {
        co_await nullptr;
        ++*counter;
    }
}

// Only the parent is switched off, yet the child's component is disabled and its routine stopped,
// because activity is judged through the hierarchy.
TEST_F(LifecycleTest, DeactivationDisablesChildrenAndStopsTheirRoutines) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    Recorder* p = parent->AddComponent<Recorder>("p");
    Recorder* c = child->AddComponent<Recorder>("c");
    int counted = 0;
    CoroutineHandle routine = c->StartCoroutine(CountFrames(&counted));
    harness.StepFrames(3);
    EXPECT_EQ(counted, 3);

    Events().clear();
    parent->SetActive(false);
    EXPECT_THAT(Events(), ElementsAre("p.OnDisable", "c.OnDisable"));
    // Stopped by the deactivation itself, before another frame runs. The later count of 3 confirms
    // that it is never resumed.
    EXPECT_FALSE(Coroutines::IsRunning(routine));
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    harness.StepFrames(3);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(p->updates, 3);

    Events().clear();
    parent->SetActive(true);
    // Reactivation gives OnEnable but no second Awake, and no Start follows either.
    EXPECT_THAT(Events(), ElementsAre("p.OnEnable", "c.OnEnable"));
    harness.StepFrames(2);
    // Routines stay stopped; updates resume.
    EXPECT_EQ(counted, 3);
    // Three updates before the pause and two after it; the three inactive frames add none.
    EXPECT_EQ(p->updates, 5);
}

TEST_F(LifecycleTest, StartCoroutineOnAnInactiveObjectIsRefused) {
    GameObject* go = GameObject::Create("A");
    Recorder* a = go->AddComponent<Recorder>("a");
    go->SetActive(false);
    LogCapture log;
    int counted = 0;
    // A refused start returns a handle that tests false and logs exactly one error, instead of
    // throwing.
    EXPECT_FALSE(a->StartCoroutine(CountFrames(&counted)));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("inactive"));
}

// A component whose fields a builder wires; it records what it saw when it woke up.
struct Wired : Component {
    // Wiring sets value and peer, and Awake copies what it finds into the seen fields. A test can
    // so tell whether the wiring came before or after Awake.
    int value = 0;
    Ref<Wired> peer;
    // Stays -1 until Awake runs. This differs from the default value of 0, so "not awoken" and
    // "awoken unwired" can be told apart.
    int seenValue = -1;
    bool sawPeer = false;
    Vector3 seenPosition;
    void Awake() override {
        seenValue = value;
        sawPeer = bool(peer);
        // Records whether the object had already been placed when it woke.
        seenPosition = GetTransform()->Position();
    }
};

TEST_F(LifecycleTest, BuildersWireFieldsBeforeAwake) {
    // Holds back Awake until EndBuild. Without it, AddComponent would wake each object at once,
    // with value 0 and no peer. The two objects can point at each other only because both exist
    // before either wakes.
    Runtime::BeginBuild();
    Wired* first = GameObject::Create("First")->AddComponent<Wired>();
    Wired* second = GameObject::Create("Second")->AddComponent<Wired>();
    first->value = 7;
    first->peer = second;
    second->peer = first;
    EXPECT_EQ(first->seenValue, -1);  // not awoken yet
    Runtime::EndBuild();
    EXPECT_EQ(first->seenValue, 7);
    EXPECT_TRUE(first->sawPeer);
    EXPECT_TRUE(second->sawPeer);
}

// A nested Instantiate must not wake its objects while the outer build is open. The inner builder
// sets 1 and the outer one then changes it to 2, so a seenValue of 1 would mean that the inner
// object woke too early.
TEST_F(LifecycleTest, InstantiateWiresAndPlacesBeforeAwakeIncludingNestedTemplates) {
    Prefab inner{"Inner", [](Transform* parent) {
                     GameObject* go = GameObject::Create("Inner", parent);
                     go->AddComponent<Wired>()->value = 1;
                     return go;
                 }};
    Prefab outer{"Outer", [&](Transform* parent) {
                     GameObject* go = GameObject::Create("Outer", parent);
                     Wired* w = go->AddComponent<Wired>();
                     GameObject* in = Instantiate(inner, go->GetTransform());
                     // Wired after the nested instantiation returned: still before its Awake.
                     in->GetComponent<Wired>()->value = 2;
                     in->GetComponent<Wired>()->peer = w;
                     w->value = 3;
                     return go;
                 }};
    // The builder receives only a parent, so the position is applied after it returns.
    // seenPosition shows that this still happens before Awake.
    GameObject* made = Instantiate(outer, Vector3(1, 2, 3), Quaternion::identity());
    Wired* w = made->GetComponent<Wired>();
    Wired* in = made->GetTransform()->Find("Inner")->GetGameObject()->GetComponent<Wired>();
    EXPECT_EQ(w->seenValue, 3);
    EXPECT_EQ(w->seenPosition, Vector3(1, 2, 3));
    EXPECT_EQ(in->seenValue, 2);
    EXPECT_TRUE(in->sawPeer);
}

// A build left open by the exception would hold back the Awake of everything created later.
TEST_F(LifecycleTest, ABuilderThatThrowsDoesNotLeaveTheBuildOpen) {
    Prefab broken{"Broken", [](Transform*) -> GameObject* {
                      GameObject::Create("Half")->AddComponent<Wired>()->value = 5;
                      throw std::runtime_error("builder failed");
                  }};
    // The exception still reaches the caller; closing the build does not swallow it.
    EXPECT_THROW(Instantiate(broken, nullptr), std::runtime_error);
    // The half-built object still woke, and later objects wake at once again.
    EXPECT_EQ(GameObject::Find("Half")->GetComponent<Wired>()->seenValue, 5);
    Wired* later = GameObject::Create("Later")->AddComponent<Wired>();
    // Reads 0 rather than -1, so Awake ran inside AddComponent, before any wiring could happen.
    EXPECT_EQ(later->seenValue, 0);
}

// The builder needs no BeginBuild of its own: loading a scene holds back Awake while the builder
// runs. Otherwise a would have seen value 0 and no peer.
TEST_F(LifecycleTest, SceneBuildersWireFieldsBeforeAwake) {
    SceneManager::RegisterScene("Wiring", [] {
        Wired* a = GameObject::Create("A")->AddComponent<Wired>();
        Wired* b = GameObject::Create("B")->AddComponent<Wired>();
        a->peer = b;
        a->value = 11;
    });
    SceneManager::LoadSceneImmediate("Wiring");
    Wired* a = GameObject::Find("A")->GetComponent<Wired>();
    EXPECT_EQ(a->seenValue, 11);
    EXPECT_TRUE(a->sawPeer);
}

TEST_F(LifecycleTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("A");
    Recorder* a = go->AddComponent<Recorder>("a");
    Recorder* b = go->AddComponent<Recorder>("b");
    // Throws in each frame. The component is not disabled for it, and b, which updates after a, is
    // not skipped.
    a->on["Update"] = [](Recorder&) { throw std::runtime_error("update failed"); };
    LogCapture log;
    harness.StepFrames(3);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 3);
    // One log entry per throw: three frames give three.
    EXPECT_EQ(log.Count(LogType::Exception), 3u);
    EXPECT_TRUE(log.Contains("update failed"));
}

// What counts is whether the waiting Starts of the phase have run. A component added in Start
// still joins them, while one added in Update is too late and only gets Awake and OnEnable in this
// frame.
TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartOnTheNextUpdatePhase) {
    GameObject* go = GameObject::Create("A");
    Recorder* a = go->AddComponent<Recorder>("a");
    a->on["Start"] = [](Recorder& self) {
        // Added during Start: starts and updates this same frame.
        self.GetGameObject()->AddComponent<Recorder>("fromStart");
    };
    a->on["Update"] = [](Recorder& self) {
        self.GetGameObject()->AddComponent<Recorder>("fromUpdate");
        self.on.erase("Update");
    };
    harness.Step();
    EXPECT_THAT(Events(), ElementsAre("a.Awake", "a.OnEnable", "a.Start", "fromStart.Awake",
                                      "fromStart.OnEnable", "fromStart.Start", "a.Update",
                                      "fromUpdate.Awake", "fromUpdate.OnEnable", "fromStart.Update",
                                      "a.LateUpdate", "fromStart.LateUpdate"));
    Events().clear();
    harness.Step();
    // The second frame opens with its fixed step, so fromUpdate.Start cannot be the first event.
    EXPECT_EQ(Events()[0], "a.FixedUpdate");
    EXPECT_THAT(Events(), ::testing::Contains("fromUpdate.Start"));
}

TEST_F(LifecycleTest, ManyDestroysKeepTheUpdateListExact) {
    // Destroying every other component, then adding more, must neither skip nor repeat any.
    std::vector<Recorder*> all;
    for (int i = 0; i < 50; ++i)
        all.push_back(GameObject::Create("O")->AddComponent<Recorder>("o" + std::to_string(i)));
    harness.Step();
    // Removes the 25 components with even numbers at the end of the next frame. Their pointers in
    // the vector dangle from then on, so the later loops touch only odd numbers and those from 50
    // up.
    for (int i = 0; i < 50; i += 2) Object::Destroy(all[size_t(i)]->GetGameObject());
    harness.Step();
    for (int i = 0; i < 10; ++i)
        all.push_back(GameObject::Create("N")->AddComponent<Recorder>("n" + std::to_string(i)));
    harness.StepFrames(2);
    // The odd ones lived through 1 + 1 + 2 = 4 frames, the ten new ones through the last 2. A
    // skipped component would show less, a repeated one more.
    for (int i = 1; i < 50; i += 2) EXPECT_EQ(all[size_t(i)]->updates, 4) << i;
    for (int i = 50; i < 60; ++i) EXPECT_EQ(all[size_t(i)]->updates, 2) << i;
    // The list was compacted; later destroys must still clear the right slots.
    for (int i = 1; i < 50; i += 2) Object::DestroyImmediate(all[size_t(i)]->GetGameObject());
    // One more frame takes the new components from 2 to 3 updates. A wrongly cleared slot would
    // leave one of them at 2.
    harness.Step();
    for (int i = 50; i < 60; ++i) EXPECT_EQ(all[size_t(i)]->updates, 3) << i;
}

TEST_F(LifecycleTest, FindersSeeActiveObjectsOnly) {
    GameObject* a = GameObject::Create("A");
    a->SetTag("Target");
    GameObject* b = GameObject::Create("B");
    b->SetTag("Target");
    b->AddComponent<Recorder>("b")->SetEnabled(false);
    // Both objects carry the tag, and the single lookup gives the one created first.
    EXPECT_EQ(GameObject::FindWithTag("Target"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Target").size(), 2u);
    // A disabled component on an active object is still found.
    EXPECT_NE(GameObject::FindObjectOfType<Recorder>(), nullptr);
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects, so the component that the plain search just missed
    // is found.
    EXPECT_NE(GameObject::FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Target").size(), 1u);
}

// Handles to a type that is only declared can be read (headers hold such handles).
struct DeclaredOnly;
// Stands before the definition of DeclaredOnly on purpose: both ways of reading the handle must
// compile while the type is incomplete.
bool Holds(const Ref<DeclaredOnly>& ref) {
    return ref.Get() != nullptr && bool(ref);
}
struct DeclaredOnly : Component {};

TEST_F(LifecycleTest, HandlesToDeclaredTypesReadNullAfterDestroy) {
    Ref<DeclaredOnly> ref(GameObject::Create("D")->AddComponent<DeclaredOnly>());
    EXPECT_TRUE(Holds(ref));
    Object::DestroyImmediate(ref->GetGameObject());
    EXPECT_FALSE(Holds(ref));
    // Converting a handle whose object is gone gives another null handle, not one to a dead
    // component.
    Ref<Component> base(ref);
    EXPECT_FALSE(base);
}

// An object that is neither a game object nor a component, owned by the test.
struct Asset : Object {
    bool released = false;
    // Leaves a mark that the test can read after the destroy, as the object's memory belongs to
    // the test.
    void OnObjectDestroyed() override { released = true; }
};

TEST_F(LifecycleTest, DestroyingAnOwnedObjectNullsItsHandles) {
    Asset asset;
    Ref<Asset> ref(&asset);
    // Deferred like other destroys, so the handle still holds until the frame has run. The asset
    // is a local variable: the engine nulls its handles and calls OnObjectDestroyed, but must not
    // free it.
    Object::Destroy(&asset);
    EXPECT_TRUE(ref);
    harness.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(asset.released);
}

}  // namespace
