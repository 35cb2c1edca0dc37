// Start-up diagnostics and the persistent overlay: the frame counter's text and queue, the
// overlay's single instance, the gyroscope turn wrap.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/startup/FrameCounter.h"
#include "game/startup/GlobalOverlay.h"
#include "game/startup/GyroTester.h"

namespace {

// At 60 frames a second a physics step of 0.05 s spans 0.05 * 60 = 3 frames, so the newest sample
// and the mean both read 3.
TEST(FrameCounterTest, ShowsFramesPerPhysicsStepAndTheMeanOfTheLastTen) {
    engine::Harness harness;                 // 60 frames a second
    engine::Time::SetFixedDeltaTime(0.05f);  // three frames per physics step
    engine::GameObject* o = engine::GameObject::Create("FrameCounter");
    auto* counter = o->AddComponent<FrameCounter>();
    auto* text = engine::ui::DefaultControls::CreateText(nullptr, "Text", "")
                     ->GetComponent<engine::ui::Text>();
    counter->text = text;
    // Two seconds hold about 40 physics steps, enough to fill the queue and push old samples out
    // of it.
    harness.StepSeconds(2.0f);
    EXPECT_LE(counter->frameQueue.size(), FrameCounter::QueueLength);
    EXPECT_EQ(counter->frameQueue.size(), FrameCounter::QueueLength);
    EXPECT_EQ(text->GetText(), "0003 frames / 0003 frames average");

    // A Ref turns false once its component is destroyed, so it can still be tested after the step;
    // a raw pointer would dangle.
    engine::Ref<FrameCounter> second =
        engine::GameObject::Create("Second")->AddComponent<FrameCounter>();
    harness.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(FrameCounter::instance.Get(), counter);
    // The fixed step is static state and is put back for the tests that run later in this process.
    engine::Time::SetFixedDeltaTime(0.02f);
}

// Scene B makes a new overlay at each load. The first must outlive the move to A, and the one made
// by the second load of B must give way to it.
TEST(GlobalOverlayTest, TheFirstOverlayStaysAcrossScenesAndLaterOnesGo) {
    engine::Harness harness;
    engine::SceneManager::RegisterScene("A", [] {});
    engine::SceneManager::RegisterScene(
        "B", [] { engine::GameObject::Create("Overlay")->AddComponent<GlobalOverlay>(); });
    engine::SceneManager::LoadSceneImmediate("B");
    harness.Step();
    GlobalOverlay* first = GlobalOverlay::instance.Get();
    ASSERT_NE(first, nullptr);
    engine::SceneManager::LoadScene("A");
    harness.Step();
    EXPECT_EQ(GlobalOverlay::instance.Get(), first);
    engine::SceneManager::LoadScene("B");
    harness.StepFrames(2);
    EXPECT_EQ(GlobalOverlay::instance.Get(), first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GlobalOverlay>().size(), 1u);
}

// 350 to 10 differs by -340, and adding 360 gives 20; 10 to 350 differs by 340, and taking 360 off
// gives -20. A turn of exactly 180 stays 180.
TEST(GyroTesterTest, TurnIsBroughtIntoMinus180To180) {
    struct Case {
        float from, to, want;
    } cases[] = {{10, 20, 10}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {90, 0, -90}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GyroTester::AngleChange(c.from, c.to), c.want) << c.from << "->" << c.to;
}

}  // namespace
