// Plain and component singletons: one instance, init once, dispose, scene placement.
#include "framework/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"

using namespace com::brisel::rivenmarks;

namespace {

// The accepted form of a plain singleton: a private constructor, with SingletonCreator as a friend
// so that it can build the object. The counter shows whether the init hook ran once per instance.
class Counter : public Singleton<Counter> {
public:
    int inits = 0;
    void OnSingletonInit() override { inits++; }

private:
    friend class com::brisel::rivenmarks::SingletonCreator;
    Counter() = default;
};

// The refused form. It compiles, and the refusal comes as an exception from the first Instance()
// call.
class PublicCtor : public Singleton<PublicCtor> {
public:
    PublicCtor() = default;
};

class MonoThing : public SingletonMono<MonoThing> {
public:
    int inits = 0;
    void OnSingletonInit() override { inits++; }
};

}  // namespace

TEST(SingletonTest, InstanceIsSharedAndInitialisedOnce) {
    Counter* a = Counter::Instance();
    Counter* b = Counter::Instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->inits, 1);

    Counter::Dispose();
    Counter* c = Counter::Instance();
    // Dispose lets go of the instance without freeing it. The old object still occupies its
    // memory, so the new one is certain to have another address.
    EXPECT_NE(c, a);
    EXPECT_EQ(c->inits, 1);
    EXPECT_EQ(a->inits, 1);  // the old object is still readable
}

TEST(SingletonTest, PublicConstructorAloneIsRefused) {
    try {
        PublicCtor::Instance();
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        // The message ends with the readable type name, and how an unnamed namespace is spelled in
        // it depends on the compiler.
        EXPECT_STREQ(e.what(), "Non-public ctor() not found! in (anonymous namespace)::PublicCtor");
    }
    // The lock was released and nothing was cached: the next call fails the same way.
    EXPECT_THROW(PublicCtor::Instance(), std::runtime_error);
}

TEST(SingletonMonoTest, UsesAComponentAlreadyInTheScene) {
    engine::Harness h;
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<MonoThing>();
    MonoThing* got = MonoThing::Instance();
    EXPECT_EQ(got, placed);
    // A component found in the scene is adopted as it is and its init hook is not run, so set-up
    // placed in OnSingletonInit cannot be relied on for such components.
    EXPECT_EQ(got->inits, 0);
    EXPECT_EQ(engine::GameObject::Find("[Singleton]MonoThing"), nullptr);
}

TEST(SingletonMonoTest, CreatesOneKeptObjectThatSurvivesASceneLoad) {
    engine::Harness h;
    engine::SceneManager::RegisterScene("Next", [] { engine::GameObject::Create("InNext"); });
    MonoThing* made = MonoThing::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(MonoThing::Instance(), made);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<MonoThing>().size(), 1u);
    engine::GameObject* go = engine::GameObject::Find("[Singleton]MonoThing");
    ASSERT_NE(go, nullptr);

    engine::SceneManager::LoadScene("Next");
    // The load is followed by a frame step before anything is checked. Finding "InNext" proves
    // that the new scene is really there, so the survival checks below mean something.
    h.Step();
    EXPECT_NE(engine::GameObject::Find("InNext"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("[Singleton]MonoThing"), go);
    EXPECT_EQ(MonoThing::Instance(), made);
}

TEST(SingletonMonoTest, DestroyingClearsTheInstance) {
    engine::Harness h;
    MonoThing* first = MonoThing::Instance();
    // The reference notices when its target is destroyed, which the raw pointer cannot do. After
    // the step, first must no longer be used, not even to compare addresses, since the memory may
    // be reused.
    engine::Ref<MonoThing> ref(first);
    engine::Object::Destroy(first->GetGameObject());
    h.Step();
    EXPECT_FALSE(ref);
    MonoThing* second = MonoThing::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->inits, 1);
}
