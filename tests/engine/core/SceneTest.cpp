// Scene loads: objects kept across loads, unloaded hooks, asynchronous loads and their progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using coretest::Events;
using coretest::Note;
using ::testing::ElementsAre;

namespace {

// Drives scene changes through SceneManager and checks which objects, hooks and callbacks survive
// them. The constructor registers two scenes as functions that build their objects, then loads
// Title at once, so a test starts with TitleRoot present. LoadScene and LoadSceneAsync only
// request a change, which happens while the harness steps a frame; LoadSceneImmediate switches
// inside the call. The events member is declared before the harness, so it is destroyed after it
// and also clears entries recorded while the harness shuts down.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // Members are built before this body runs, so the scenes are registered with the harness
        // already in place.
        SceneManager::RegisterScene("Title", [] { GameObject::Create("TitleRoot"); });
        SceneManager::RegisterScene("Play", [] {
            GameObject* root = GameObject::Create("PlayRoot");
            GameObject::Create("PlayChild", root->GetTransform());
        });
        SceneManager::LoadSceneImmediate("Title");
    }
    coretest::EventsReset events;
    Harness harness;
};

TEST_F(SceneTest, KeptObjectsSurviveALoadAndTheOthersDoNot) {
    GameObject* kept = GameObject::Create("Kept");
    GameObject* keptChild = GameObject::Create("KeptChild", kept->GetTransform());
    // Kept from a child: the whole tree from its root is kept.
    Object::DontDestroyOnLoad(keptChild);
    GameObject* loose = GameObject::Create("Loose");
    // These references test false once their object is destroyed, so they can be checked after the
    // load, when a raw pointer to a destroyed object could not.
    Ref<GameObject> looseRef(loose), keptRef(kept), keptChildRef(keptChild);
    // A child attached later to a kept object is kept with it.
    GameObject* adopted = GameObject::Create("Adopted");
    // Attached after the DontDestroyOnLoad call, so being kept has to follow from the current root
    // and not from a mark set on the children at that time.
    adopted->GetTransform()->SetParent(kept->GetTransform());
    Ref<GameObject> adoptedRef(adopted);

    SceneManager::LoadScene("Play");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Title");  // switches at the end of the frame
    harness.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(GameObject::Find("TitleRoot"), nullptr);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(keptChildRef);
    EXPECT_TRUE(adoptedRef);
    EXPECT_NE(GameObject::Find("PlayChild"), nullptr);

    // A second load shows that keeping lasts beyond one switch, and that PlayRoot, built by a
    // load, is not kept.
    SceneManager::LoadScene("Title");
    harness.Step();
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(GameObject::Find("PlayRoot"), nullptr);
    EXPECT_NE(GameObject::Find("TitleRoot"), nullptr);
}

TEST_F(SceneTest, UnloadedHooksRunAfterTheOldObjectsGoAndBeforeTheNewOnesCome) {
    Scene title = SceneManager::GetActiveScene();
    std::vector<std::string> seen;
    // The id returned here is what RemoveHook needs later to take out this one hook.
    int id = SceneManager::AddSceneUnloaded([&](const Scene& s) {
        seen.push_back(s.name);
        EXPECT_EQ(s, title);
        // Neither root exists at this moment: the old scene's objects are gone and the new scene's
        // builder has not run.
        EXPECT_EQ(GameObject::Find("TitleRoot"), nullptr);
        EXPECT_EQ(GameObject::Find("PlayRoot"), nullptr);
    });
    SceneManager::AddSceneLoaded([&](const Scene& s) {
        seen.push_back("loaded " + s.name);
        // The loaded hook runs after the builder, so the root named after the scene, such as
        // PlayRoot, can already be found.
        EXPECT_NE(GameObject::Find(s.name + "Root"), nullptr);
    });
    SceneManager::LoadScene("Play");
    harness.Step();
    EXPECT_THAT(seen, ElementsAre("Title", "loaded Play"));
    EXPECT_NE(SceneManager::GetActiveScene(), title);

    SceneManager::RemoveHook(id);
    SceneManager::LoadScene("Title");
    harness.Step();
    // Only the loaded hook adds an entry this time, since the unloaded hook was removed before the
    // load.
    EXPECT_THAT(seen, ElementsAre("Title", "loaded Play", "loaded Title"));
}

TEST_F(SceneTest, LoadingAnUnknownSceneIsLoggedAndChangesNothing) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    // The asynchronous form reports an unknown name by returning null, so callers must check the
    // result before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    harness.Step();
    // One error from each of the two calls; the step adds none.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Title");
    EXPECT_NE(GameObject::Find("TitleRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenSwitches) {
    SceneManager::SetAsyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Play");
    ASSERT_NE(op, nullptr);
    int completed = 0;
    // The callback runs once the operation counts as done, so IsDone is already true inside it.
    op->OnCompleted([&](AsyncOperation& o) {
        completed++;
        EXPECT_TRUE(o.IsDone());
    });
    std::vector<float> progress{op->Progress()};
    // The limit of 20 samples ends the loop if the operation does not finish.
    while (!op->IsDone() && progress.size() < 20) {
        harness.Step();
        progress.push_back(op->Progress());
    }
    // Loading fills the first nine tenths: with 3 frames each adds 0.3, giving 0.3, 0.6 and 0.9.
    // The switch takes one more frame and brings the value to 1, so there are five samples with
    // the starting 0.
    EXPECT_THAT(progress, ElementsAre(0.0f, ::testing::FloatEq(0.3f), ::testing::FloatEq(0.6f),
                                      ::testing::FloatEq(0.9f), 1.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
    // Already done: the callback runs at once.
    op->OnCompleted([&](AsyncOperation&) { completed++; });
    EXPECT_EQ(completed, 2);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Play");
    // Set before the first step, so the load cannot activate in between.
    op->allowSceneActivation = false;
    harness.StepFrames(30);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Title");
    EXPECT_NE(GameObject::Find("TitleRoot"), nullptr);

    op->allowSceneActivation = true;
    // Loading has already reached 0.9, so one frame is enough to switch.
    harness.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
}

struct ImmediateLoader : Component {
    // The loader belongs to the scene it replaces and is destroyed by its own call, so it does not
    // load again in the second frame.
    void Update() override { SceneManager::LoadSceneImmediate("Play"); }
};

TEST_F(SceneTest, AnImmediateLoadFromAnUpdateLeavesTheUpdatePassSound) {
    // Components after the loader in the update list are destroyed mid-pass; the pass must
    // skip them, and the new scene's components wait for the next frame.
    GameObject::Create("Loader")->AddComponent<ImmediateLoader>();
    std::vector<coretest::Recorder*> later;
    for (int i = 0; i < 20; ++i)
        later.push_back(GameObject::Create("Later")->AddComponent<coretest::Recorder>("later"));
    // Registering Play again replaces the builder from the fixture, so the new scene has a
    // component whose callbacks are recorded.
    SceneManager::RegisterScene(
        "Play", [] { GameObject::Create("PlayRoot")->AddComponent<coretest::Recorder>("play"); });
    harness.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "later.Update"), 0);
    // The 20 components share one label, so the count shows that each load victim got its
    // OnDestroy and that none got it twice.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "later.OnDestroy"), 20);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "play.Update"), 0);
    harness.Step();
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "play.Update"), 1);
}

struct Loader : Component {
    std::shared_ptr<AsyncOperation> op;
    bool resumedDone = false;
    Coroutine Load() {
        op = SceneManager::LoadSceneAsync("Play");
        // Suspends the routine until the operation completes; the next line then records whether
        // it was really done on resuming.
        co_await op;
        resumedDone = op->IsDone();
    }
};

TEST_F(SceneTest, ARoutineCanWaitForAnAsyncLoad) {
    GameObject* go = GameObject::Create("Loader");
    // The load would otherwise destroy this object, and the waiting routine's owner with it,
    // before the flag could be set.
    Object::DontDestroyOnLoad(go);
    Loader* loader = go->AddComponent<Loader>();
    loader->StartCoroutine(loader->Load());
    ASSERT_TRUE(harness.StepUntil([&] { return loader->resumedDone; }, 10));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
}

}  // namespace
