// Game time: scaled and unscaled frame time, the fixed-step accumulator and its bound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using namespace engine;
using ::testing::ElementsAreArray;

namespace {

// Steps frames of a chosen length and checks how the engine's clocks and fixed steps respond. The
// harness options set the frame time, Time holds the step length and scale, and a FixedSteps hook
// runs once per fixed step, so counting its calls gives the steps in a frame. Time left over after
// the last whole step is carried into the next frame. Each case builds a new harness, so no
// leftover passes between cases.
TEST(TimeTest, FixedStepsPerFrameFollowTheAccumulatedScaledTime) {
    struct Case {
        const char* name;
        float fixed, frame, scale;
        std::vector<int> steps;
    };
    // With 0.02 steps, a 0.03 frame runs 1 step and leaves 0.01; the next has 0.04 and runs 2. The
    // bounded frame adds 0.333: 16 steps leave 0.013, so the next two frames run 17.
    const Case cases[] = {
        {"frames longer than the step", 0.02f, 0.03f, 1, {1, 2, 1, 2, 1, 2}},
        {"frames shorter than the step", 0.02f, 0.01f, 1, {0, 1, 0, 1, 0, 1}},
        {"equal", 0.02f, 0.02f, 1, {1, 1, 1, 1, 1, 1}},
        {"double speed", 0.02f, 0.02f, 2, {2, 2, 2, 2, 2, 2}},
        {"paused", 0.02f, 0.03f, 0, {0, 0, 0, 0, 0, 0}},
        // A long frame counts as the maximum delta time (1/3 s): 16 steps, not 500.
        {"bounded", 0.02f, 10.0f, 1, {16, 17, 17, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness(Harness::Options{c.frame});
        Time::SetFixedDeltaTime(c.fixed);
        Time::SetTimeScale(c.scale);
        int steps = 0;
        Frame::AddHook(FramePhase::FixedSteps, [&] { ++steps; });
        std::vector<int> perFrame;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            steps = 0;
            harness.Step();
            perFrame.push_back(steps);
        }
        EXPECT_THAT(perFrame, ElementsAreArray(c.steps));
    }
}

TEST(TimeTest, ScaledAndUnscaledTimeAdvanceByTheFrame) {
    Harness harness(Harness::Options{0.25f});
    Time::SetTimeScale(0.5f);
    harness.StepFrames(4);
    // Four frames of 0.25 s give 1 s unscaled and, at half speed, 0.5 s scaled.
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.5);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    EXPECT_FALSE(Time::InFixedStep());
}

TEST(TimeTest, BadFrameTimesAndScalesCountAsNothing) {
    Harness harness;
    const float bad[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float t : bad) harness.Step(t);
    // The bad frames still count as frames; only their time is taken as zero.
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.0);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(TimeTest, FixedTimeIsSeenInsideTheFixedStep) {
    Harness harness(Harness::Options{0.05f});
    Time::SetFixedDeltaTime(0.02f);
    std::vector<double> times;
    Frame::AddHook(FramePhase::FixedSteps, [&] {
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
        times.push_back(Time::TimeSinceStart());
    });
    // A frame of 0.05 holds two steps of 0.02, and 0.01 stays in the accumulator.
    harness.Step();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.02, 1e-6);
    EXPECT_NEAR(times[1], 0.04, 1e-6);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.05, 1e-6);  // outside the step: the frame's time
}

}  // namespace
