// Value tweens: end values, easing, delays, loops, callbacks, kill, time scale, targets.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    Harness harness;  // 1/60 s frames
    float value = 1.0f;
    // Sets no easing, so tests that check a value part-way choose Linear themselves; the others
    // look mainly at end values.
    Tween Fade(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenTest, FadeEndsExactlyAtItsValueAtItsDuration) {
    int completed = 0;
    Tween t = Fade(0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    harness.StepFrames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    harness.StepFrames(15);  // 30 frames of 1/60 s: float sums fall just short of 0.5
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    harness.StepFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, EveryEaseStartsAtStartAndEndsAtEnd) {
    // Walks the enumerators by number, so it covers the eases from Linear to InOutBounce; one
    // declared outside that range would be skipped. Times below 0 or above 1 must clamp to the
    // ends, and the comparisons are exact.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Evaluate(Ease(e), 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(Ease(e), 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(Ease(e), -3.0f), 0.0f);
        EXPECT_EQ(Evaluate(Ease(e), 2.0f), 1.0f);
    }
}

// Worked values: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InSine at 0.5 is 1 - cos(45
// degrees) = 0.29289. The Back curves mirror each other, so -0.0876975 and 1.0876975 add up to 1.
TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << int(c.ease);
    // The overshooting curves leave 0..1 on the way.
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, Evaluate(Ease::OutElastic, t));
    EXPECT_GT(peak, 1.1f);
}

TEST_F(TweenTest, OutBackOvershootsThenSettles) {
    Fade(2.0f, 1.0f).SetEase(Ease::OutBack);
    float peak = 0;
    // The peak has to be sampled after each frame, because by frame 60 the value has settled on
    // exactly 2 and the overshoot can no longer be seen.
    for (int i = 0; i < 60; ++i) {
        harness.Step();
        peak = std::max(peak, value);
    }
    EXPECT_GT(peak, 2.0f);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheDelayEnds) {
    Fade(0.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    harness.StepFrames(10);
    EXPECT_EQ(value, 1.0f);
    value = 3.0f;  // changed during the delay: the tween starts from here
    harness.StepFrames(5);
    harness.Step();  // a frame past the delay
    // From 3 to 0 in 0.5 s is 0.1 a frame, so about 2.9 is expected. Had the tween started from
    // the old value 1, it would be below 1 here.
    EXPECT_LT(value, 3.0f);
    EXPECT_GT(value, 2.5f);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
    float scaled = 0.0f;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    int done = 0;
    Fade(0.0f, 0.5f).SetUpdate(true).OnComplete([&] { ++done; });
    Time::SetTimeScale(0.0f);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scaled, 0.0f);  // the scaled one has not moved
    // The scaled tween was held, not dropped: once time runs again it still finishes.
    Time::SetTimeScale(1.0f);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    int completed = 0, killed = 0;
    Tween t = Fade(0.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    harness.StepFrames(10);
    float mid = value;
    t.Kill();
    harness.StepFrames(100);
    // 110 frames are well past the 1 s duration, so a tween that was still alive would have
    // reached 0.
    EXPECT_EQ(value, mid);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    t.Kill();  // a killed tween's handle is inert
    t.Complete();
    EXPECT_EQ(killed, 1);

    value = 1.0f;
    Tween u = Fade(5.0f, 1.0f).OnComplete([&] { ++completed; });
    harness.Step();
    // Completing on kill writes the end value at once, without another frame, and runs OnComplete,
    // unlike the plain kill above.
    u.Kill(true);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, KillingFromInsideItsOwnCallbacksIsSafe) {
    // Declared first so that the OnUpdate callback, which captures it by reference, finds the
    // assigned handle.
    Tween t;
    int updates = 0, completes = 0;
    t = Fade(0.0f, 1.0f).OnUpdate([&] {
        if (++updates == 3) t.Kill();
    });
    // Another tween kills itself in OnComplete and drops the only handle it had.
    auto* holder = new Tween();
    *holder = Fade(0.0f, 0.1f).OnComplete([&, holder] {
        ++completes;
        holder->Kill();
        delete holder;
    });
    // The callback deletes the handle while it is still running, so the tween's own state must not
    // depend on that handle. 20 frames are 0.33 s: enough for the 0.1 s tween, yet far from the
    // end of the 1 s one, so only the kill can stop its updates at 3.
    harness.StepFrames(20);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompletingFromOnUpdateRunsOnCompleteOnce) {
    Tween t;
    int completes = 0;
    // Complete is called from within an update, so the end value and OnComplete must be handled
    // once, both inside that call and when the interrupted update goes on.
    t = Fade(9.0f, 1.0f).OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completes; });
    harness.StepFrames(5);
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    int steps = 0, completes = 0;
    Fade(0.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    harness.StepFrames(45);  // 0.75 s: half-way through the second loop
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    harness.StepFrames(20);
    EXPECT_EQ(value, 0.0f);
    // The last loop counts as a step too, so two loops give two steps but a single completion.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);

    float y = 0.0f;
    Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    // 30 frames end the outward loop at 1, 45 are half-way back, and 65 are past the end of the
    // second loop.
    harness.StepFrames(30);
    EXPECT_NEAR(y, 1.0f, 1e-3f);
    harness.StepFrames(15);
    EXPECT_NEAR(y, 0.5f, 1e-3f);
    harness.StepFrames(20);
    EXPECT_EQ(y, 0.0f);  // an even number of yoyo loops ends where it began
}

TEST_F(TweenTest, InfiniteLoopsKeepGoingUntilKilled) {
    int steps = 0;
    Tween t = Fade(0.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    harness.StepSeconds(2.0f);
    EXPECT_TRUE(t.IsPlaying());
    // 2.0 s hold about 20 loops of 0.1 s; asking for 18 leaves room for rounding to whole frames.
    EXPECT_GE(steps, 18);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = Fade(0.0f, 1.0f).SetEase(Ease::Linear);
    harness.StepFrames(30);
    t.Pause();
    float held = value;
    harness.StepFrames(30);
    // 60 frames have now passed, the tween's full second, so without the pause the value would
    // already be 0.
    EXPECT_EQ(value, held);
    t.Play();
    // 30 frames remain; the extra one allows for rounding in the summed frame times.
    harness.StepFrames(31);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, FromAnimatesBackToTheCurrentValue) {
    value = 0.7f;
    // From writes the given value straight away, before any frame runs, and makes the old value
    // the end. The 0.7 must come back exactly.
    Fade(0.0f, 0.5f).From();
    EXPECT_EQ(value, 0.0f);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(value, 0.7f);
}

TEST_F(TweenTest, VectorColourAndRotationTweensLandOnTheirEnds) {
    Vector3 p;
    Color c = Color::white();
    Quaternion q = Quaternion::identity();
    Tween::To([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3(1, 2, 3), 0.3f);
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color::clear(), 0.3f);
    Quaternion end = Quaternion::Euler(0, 90, 0);
    Tween::To([&] { return q; }, [&](Quaternion v) { q = v; }, end, 0.3f).SetEase(Ease::Linear);
    // 9 frames are 0.15 s, half of 0.3 s, so a 90 degree turn stands at 45. Only the rotation is
    // checked part-way, so only it needs Linear.
    harness.StepFrames(9);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.0f, 0.5f);
    harness.StepFrames(10);
    EXPECT_EQ(p, Vector3(1, 2, 3));
    EXPECT_EQ(c, Color::clear());
    EXPECT_EQ(q, end);
}

TEST_F(TweenTest, TargetedTweenStopsWhenItsObjectIsDestroyed) {
    GameObject* go = GameObject::Create("Box");
    Tween t = Tweens::MoveLocal(go->GetTransform(), Vector3(10, 0, 0), 1.0f);
    // This tween writes to the fixture's value and touches the object through SetTarget alone, yet
    // it has to end with it as well.
    Tween other = Fade(0.0f, 1.0f).SetTarget(go);
    harness.StepFrames(5);
    EXPECT_TRUE(Tweens::IsTweening(go->GetTransform()));
    Object::Destroy(go);
    harness.StepFrames(5);  // would write through a dead transform if still running
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tweens::Scale(a->GetTransform(), 2.0f, 1.0f);
    Tweens::Move(a->GetTransform(), Vector3(1, 1, 1), 1.0f);
    Tweens::Scale(b->GetTransform(), 3.0f, 1.0f);
    harness.Step();
    // Counts both tweens on A's transform and, with true, finishes them: the scale jumps to 2 on
    // all axes after a single frame. B's tween is left for KillAll.
    EXPECT_EQ(Tweens::Kill(a->GetTransform(), true), 2);
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedCallAndZeroDuration) {
    int calls = 0;
    Tween::DelayedCall(0.2f, [&] { ++calls; });
    // 11 frames are about 0.183 s, short of the 0.2 s delay; 13 frames are past it.
    harness.StepFrames(11);
    EXPECT_EQ(calls, 0);
    harness.StepFrames(2);
    EXPECT_EQ(calls, 1);
    // A duration of 0 must not divide the progress by zero; one frame is enough to land on the end
    // value.
    Fade(4.0f, 0.0f);
    harness.Step();
    EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenTest, RestartGoesBackToTheStartValue) {
    // Without this setting the tween would be killed on completion, and its handle could not
    // report IsComplete or be restarted. It also means that the test has to kill it at the end.
    Tween t = Fade(0.0f, 0.5f).SetAutoKill(false);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    // Restart puts the start value back at once, with no frame in between.
    EXPECT_EQ(value, 1.0f);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(value, 0.0f);
    t.Kill();
}

TEST_F(TweenTest, RuntimeResetDropsTweensAndTheNextOnesStillRun) {
    Fade(0.0f, 1.0f);
    harness.Step();
    Runtime::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    value = 1.0f;
    // A reset also removes frame hooks, as HarnessTest checks, so tweens created afterwards have
    // to be stepped again without any setup by the caller.
    Fade(0.0f, 0.1f);
    harness.StepFrames(10);
    EXPECT_EQ(value, 0.0f);
}

}  // namespace
}  // namespace engine
