// The headless harness: fresh temporary data folders and a full engine reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Coroutine.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/AppPaths.h"
#include "engine/testing/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The paths are kept outside the inner block, so that they can still be checked once the harness
// has been destroyed.
TEST(HarnessTest, DataFolderIsFreshAndRemovedAfterwards) {
    std::string root, data;
    {
        Harness harness;
        root = harness.TempRoot();
        data = harness.DataPath();
        EXPECT_EQ(AppPaths::PersistentDataPath(), data);
        // rfind with position 0 can match at the very start alone, so this is a "starts with"
        // test.
        EXPECT_EQ(data.rfind(root, 0), 0u) << data << " is not inside " << root;
        ASSERT_TRUE(fs::is_directory(data));
        EXPECT_TRUE(fs::is_empty(data));
        // The temporary stream closes at the end of this statement, so the file is on disk and the
        // harness later has to remove a folder that is not empty.
        std::ofstream(data + "/player.dat") << "x";
        Harness second;  // another one, nested, has its own folder
        EXPECT_NE(second.TempRoot(), root);
        EXPECT_FALSE(fs::exists(second.DataPath() + "/player.dat"));
    }
    EXPECT_FALSE(fs::exists(root));
    EXPECT_FALSE(fs::exists(data));
}

// Never finishes by itself, so the coroutine count can drop to 0 in the reset test only if
// something else ends it.
Coroutine Forever() {
    for (;;) co_await nullptr;
}

struct Host : Component {};

TEST(HarnessTest, ResetClearsTheWholeEngine) {
    Harness harness(Harness::Options{0.1f, 99});
    int resets = 0;
    int listener = Runtime::AddResetListener([&] { resets++; });

    GameObject* kept = GameObject::Create("Kept");
    // Kept across the scene load below, so this object and its coroutine are still there for the
    // reset to clear.
    Object::DontDestroyOnLoad(kept);
    kept->AddComponent<Host>()->StartCoroutine(Forever());
    Coroutines::Start(Forever(), nullptr);
    GameObject::Create("Plain");
    int hookRuns = 0;
    Frame::AddHook(FramePhase::Update, [&] { hookRuns++; });
    SceneManager::RegisterScene("Somewhere", [] {});
    SceneManager::LoadSceneImmediate("Somewhere");
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.05f);
    LayerMask::SetLayerName(8, "Targets");
    harness.StepFrames(3);
    // Proves that the hook was live; without this, the unchanged count after the reset would mean
    // nothing.
    ASSERT_EQ(hookRuns, 3);

    Runtime::Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(GameObject::AllObjects().empty());
    EXPECT_EQ(Coroutines::Count(), 0u);
    EXPECT_FALSE(SceneManager::HasScene("Somewhere"));
    EXPECT_FALSE(SceneManager::GetActiveScene().name == "Somewhere");
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_EQ(LayerMask::NameToLayer("Targets"), -1);
    // The name set above is gone, but the built-in "UI" layer must still resolve after a reset.
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    harness.Step();
    EXPECT_EQ(hookRuns, 3);
    // The listener refers to the local resets, so it has to be removed before this function
    // returns. The second reset then leaves the count at 1.
    Runtime::RemoveResetListener(listener);
    Runtime::Reset();
    EXPECT_EQ(resets, 1);
}

TEST(HarnessTest, StepsUseTheFrameTimeAndTheSeed) {
    Harness harness(Harness::Options{0.1f, 5});
    float first = Random::Value();
    // 1.0 s in frames of 0.1 s makes 10 frames.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(Time::FrameCount(), 10);
    int frames = 0;
    // The condition turns true on its fourth call, when frames reaches 4. The next call can never
    // succeed, so it gives up at its limit of 5 and returns false.
    EXPECT_TRUE(harness.StepUntil([&] { return ++frames > 3; }));
    EXPECT_FALSE(harness.StepUntil([] { return false; }, 5));

    // A new harness with the same seed restarts the random sequence, so its first draw equals the
    // one taken at the top.
    Harness again(Harness::Options{0.1f, 5});
    EXPECT_EQ(Random::Value(), first);
}

}  // namespace
