// Sequences: placement on the timeline, callbacks, completion once, kill, loops, time scale.
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own harness, zeroed values
// and an empty log. The tweens reach a and b through this.
class SequenceTest : public ::testing::Test {
protected:
    Harness harness;
    float a = 0.0f, b = 0.0f;
    std::string log;
    // Linear easing makes values part-way easy to work out: going from 0 to 1 in 0.5 s, a is 0.5
    // after 0.25 s.
    Tween TweenA(float end, float duration) {
        return Tween::To([this] { return a; }, [this](float v) { a = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    Tween TweenB(float end, float duration) {
        return Tween::To([this] { return b; }, [this](float v) { b = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendPlaysInTurnAndCompletesOnce) {
    int completes = 0;
    Sequence s =
        Sequence::Create().Append(TweenA(1.0f, 0.5f)).Append(TweenB(1.0f, 0.5f)).OnComplete([&] {
            ++completes;
        });
    // At 1/60 s a frame, 15 frames are 0.25 s: A is half-way and B has not begun. After 45 frames,
    // 0.75 s, A is done and B is half-way; after 65 the whole second has passed.
    harness.StepFrames(15);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
    harness.StepFrames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    harness.StepFrames(20);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 1);
    // Another second of frames shows that a finished sequence does not complete again.
    harness.StepFrames(60);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksLandWhereTheySay) {
    // A runs from 0 to 0.5 s and B from 0 to 0.25 s. The first callback lands at 0.5 s, the end of
    // the longer tween, not of the joined one. The interval moves c2 to 1.0 s, and the last call
    // puts "start" at 0 although it is added last.
    Sequence::Create()
        .Append(TweenA(1.0f, 0.5f))
        .Join(TweenB(1.0f, 0.25f))  // with A
        .AppendCallback([&] { log += "c1@" + std::to_string(int(Time::TimeSinceStart() * 10)); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log += " c2"; })
        .InsertCallback(0.0f, [&] { log += "start "; });
    harness.StepFrames(15);  // 0.25 s
    EXPECT_EQ(b, 1.0f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(log, "start ");
    // 31 frames are about 0.517 s, and int(0.517 * 10) gives the 5 in "c1@5".
    harness.StepFrames(16);
    EXPECT_EQ(log, "start c1@5");
    // 58 frames are about 0.967 s, just before c2 is due at 1.0 s; three more frames pass it.
    harness.StepFrames(27);
    EXPECT_EQ(log, "start c1@5");
    harness.StepFrames(3);
    EXPECT_EQ(log, "start c1@5 c2");

    float c = 0.0f;
    // Inserting at 1.0 s into an empty sequence leaves an idle second first. The tween then runs
    // from 1.0 to 1.5 s, so c is untouched at 0.9 s and finished at 1.6 s.
    Sequence::Create().Insert(1.0f,
                              Tween::To([&] { return c; }, [&](float v) { c = v; }, 2.0f, 0.5f));
    harness.StepSeconds(0.9f);
    EXPECT_EQ(c, 0.0f);
    harness.StepSeconds(0.7f);
    EXPECT_EQ(c, 2.0f);
}

TEST_F(SequenceTest, KillStopsEverythingInsideAndNoCallbackRuns) {
    int completes = 0, killed = 0, childKilled = 0;
    Sequence s = Sequence::Create()
                     .Append(TweenA(1.0f, 1.0f).OnKill([&] { ++childKilled; }))
                     .AppendCallback([&] { log += "late"; })
                     .OnComplete([&] { ++completes; })
                     .OnKill([&] { ++killed; });
    harness.StepFrames(10);
    float held = a;
    // Killing the sequence also kills the tween inside it, so both OnKill callbacks run, once
    // each, while a stays where it was.
    s.Kill();
    harness.StepSeconds(2.0f);
    EXPECT_EQ(a, held);
    EXPECT_EQ(log, "");
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(childKilled, 1);
}

TEST_F(SequenceTest, KillFromItsOwnCallbackIsSafe) {
    // Declared before the sequence is built, because the callback captures s by reference and
    // needs the assigned handle by the time it runs.
    Sequence s;
    int completes = 0;
    s = Sequence::Create()
            .Append(TweenA(1.0f, 0.2f))
            .AppendCallback([&] { s.Kill(); })
            .Append(TweenB(1.0f, 0.2f))
            .OnComplete([&] { ++completes; });
    harness.StepSeconds(1.0f);
    EXPECT_EQ(a, 1.0f);
    // B would start at 0.2 s, the same moment as the callback, so the kill must take effect before
    // anything later on the timeline is played.
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, KillWithCompleteFinishesEveryChildAndCallback) {
    int completes = 0;
    Sequence s = Sequence::Create()
                     .Append(TweenA(1.0f, 1.0f))
                     .AppendCallback([&] { log += "cb"; })
                     .Append(TweenB(3.0f, 1.0f))
                     .OnComplete([&] { ++completes; });
    harness.StepFrames(3);
    // Only 0.05 s have passed, so B has not started and the callback has not run. Completing has
    // to carry both through to the end.
    s.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 3.0f);
    EXPECT_EQ(log, "cb");
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenFromTheirStart) {
    int completes = 0, cbs = 0;
    Sequence::Create()
        .Append(TweenA(1.0f, 0.5f))
        .AppendCallback([&] { ++cbs; })
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completes; });
    // The second loop has to start from the 0 first read, not from the 1 that the first loop left
    // in a; otherwise a would stay at 1.
    harness.StepFrames(45);  // half-way through the second loop
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    harness.StepSeconds(1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(cbs, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, YoyoLoopPlaysBackwards) {
    Sequence::Create().Append(TweenA(1.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    harness.StepFrames(45);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    // The half-way value is 0.5 in either direction; ending at 0 is what shows that the second
    // loop ran backwards.
    harness.StepFrames(20);
    EXPECT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhilePaused) {
    int completes = 0;
    Sequence::Create()
        .Append(TweenA(1.0f, 0.3f))
        .AppendInterval(0.2f)
        .SetUpdate(true)
        .OnComplete([&] { ++completes; });
    // Scaled time now stands still, so the 0.5 s sequence can finish only on unscaled time.
    Time::SetTimeScale(0.0f);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, NestedSequencesAndEndlessChildren) {
    Sequence inner = Sequence::Create().Append(TweenB(1.0f, 0.25f)).Append(TweenB(0.0f, 0.25f));
    int completes = 0;
    Sequence::Create()
        .Append(TweenA(1.0f, 0.25f).SetLoops(-1))  // cannot run forever inside: one loop
        .Append(inner)
        .OnComplete([&] { ++completes; });
    // A counts as one 0.25 s loop, so inner spans 0.25 to 0.75 s: b peaks at frame 30 and is back
    // at 0 by frame 50.
    harness.StepFrames(15);
    EXPECT_EQ(a, 1.0f);
    harness.StepFrames(15);
    EXPECT_NEAR(b, 1.0f, 1e-3f);
    harness.StepFrames(20);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, AStartedSequenceCannotBeChangedAndATweenJoinsOneSequenceOnly) {
    Tween t = TweenA(1.0f, 0.5f);
    Sequence s1 = Sequence::Create().Append(t);
    Sequence s2 = Sequence::Create().Append(t);  // refused: already nested
    // A refused tween adds no length: s2 stays at 0 here, and s1 below stays at 0.5 instead of
    // growing to 1.0.
    EXPECT_EQ(s2.Duration(), 0.0f);
    harness.Step();
    s1.Append(TweenB(1.0f, 0.5f));  // refused: started
    EXPECT_FLOAT_EQ(s1.Duration(), 0.5f);
}

}  // namespace
}  // namespace engine
