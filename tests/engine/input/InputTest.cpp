// Input: touch phases across frames, summed deltas, one-frame key and button flags, bounded
// finger ids, and events visible in the frame they are injected for.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Feeds events in through InputInjector and reads the result through Input, as a game would.
// Injected events wait in a queue until harness.Step() runs a frame, whose input step applies
// them; Input then holds that frame's state until the next step. A test therefore injects, steps
// and checks, in that order. One-frame values such as GetKeyDown, MouseDelta or an Ended touch
// need their check before another step. Input is shared engine state, and building a harness
// resets it, so tests do not see each other's fingers or keys.
class InputTest : public ::testing::Test {
protected:
    // Looks a finger up by its id, because its index in the list changes when an earlier touch is
    // removed. Returns null when the finger has no touch this frame.
    const Touch* Find(int finger) {
        for (const Touch& t : Input::Touches())
            if (t.fingerId == finger) return &t;
        return nullptr;
    }

    Harness harness;
};

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    InputInjector::TouchDown(3, {100, 200});
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2::zero());
    EXPECT_EQ(t.tapCount, 1);

    // No event arrives for the finger in this frame, so the touch stays in the list and turns from
    // Began to Stationary.
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    InputInjector::TouchMove(3, {110, 195});
    harness.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(10, -5));
    // The last change was the press, two steps before this one, so the time covers two frames
    // although the delta came from one event.
    EXPECT_NEAR(t.deltaTime, 2 * harness.FrameTime(), 1e-5f);  // since the last change

    harness.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2::zero());

    // A release carries no position: the touch stays listed for one more frame as Ended, at the
    // last place it was moved to.
    InputInjector::TouchUp(3);
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 195));

    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);  // out of range: a blank touch
}

TEST_F(InputTest, CanceledTouchIsReportedOnceThenRemoved) {
    InputInjector::TouchDown(0, {1, 1});
    harness.Step();
    // A cancel follows the same path as a release, one last frame in the list and then removal,
    // but with its own phase so that game code can tell them apart.
    InputInjector::TouchCancel(0);
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, DeltasAreSummedOverTheFrame) {
    InputInjector::TouchDown(1, {50, 50});
    harness.Step();
    InputInjector::TouchMove(1, {53, 50});
    InputInjector::TouchMove(1, {60, 45});
    // TouchMove takes a position and TouchMoveBy an offset, and both feed the same sum. The finger
    // goes (50, 50), (53, 50), (60, 45), (58, 46), which makes a delta of (8, -4) for the frame.
    InputInjector::TouchMoveBy(1, {-2, 1});
    InputInjector::MouseRelative({4, -1});
    InputInjector::MouseRelative({6, 3});
    InputInjector::MouseScroll({0, 1});
    InputInjector::MouseScroll({0, 2});
    harness.Step();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(8, -4));
    EXPECT_EQ(t.position, Vector2(58, 46));
    EXPECT_EQ(Input::MouseDelta(), Vector2(10, 2));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));

    // Motion that comes back to its start still moved; the next frame is quiet again.
    InputInjector::TouchMoveBy(1, {5, 0});
    InputInjector::TouchMoveBy(1, {-5, 0});
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Mouse motion and scroll do not carry over either: the steps since the last mouse event have
    // set both back to zero.
    EXPECT_EQ(Input::MouseDelta(), Vector2::zero());
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::zero());

    // Motion in the frame of the release is kept in the Ended touch.
    InputInjector::TouchMoveBy(1, {1, 2});
    InputInjector::TouchUp(1);
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(1, 2));
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTurn) {
    // A quick tap: Began this frame, Ended the next, never skipped.
    InputInjector::TouchDown(7, {10, 10});
    InputInjector::TouchMoveBy(7, {2, 0});
    // All three events are queued before one step. The press is applied in that frame, and the
    // move and release that follow it are held for the next.
    InputInjector::TouchUp(7);
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Still the place of the press: the move waits along with the release, and its (2, 0) shows up
    // in the Ended touch.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
    harness.Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    // A second tap soon after at the same place counts as a double tap.
    InputInjector::TouchDown(7, {12, 10});
    harness.Step();
    // The first tap was dragged from x = 10 to 12 before its release, and the second lands at 12,
    // a few frames later.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
}

TEST_F(InputTest, KeyAndButtonFlagsLastOneFrame) {
    InputInjector::KeyDown(KeyCode::Space);
    InputInjector::MouseButton(0, true);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));  // buttons are keys too
    EXPECT_TRUE(Input::AnyKeyDown());

    InputInjector::KeyDown(KeyCode::Space);  // a repeat while held is no new press
    harness.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    InputInjector::KeyUp(KeyCode::Space);
    InputInjector::MouseButton(0, false);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // With no new events the release flags clear, just as the press flags did after their frame.
    harness.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::AnyKey());

    // A click whose press and release both arrive before one frame still reads as a press.
    InputInjector::MouseButton(1, true);
    InputInjector::MouseButton(1, false);
    harness.Step();
    // Unlike a touch, a button does not spread the pair over two frames: both flags are set
    // together while the held state is already false.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, OutOfRangeIdsAreIgnored) {
    // Finger ids run from 0 to 255, so -1 and 256 are the nearest bad values on each side. The
    // last is the smallest int, written as a subtraction because 2147483648 does not fit in an
    // int.
    for (int id : {-1, 256, 1000, -2147483647 - 1}) {
        InputInjector::TouchDown(id, {1, 1});
        InputInjector::TouchMove(id, {2, 2});
        InputInjector::TouchUp(id);
    }
    InputInjector::MouseButton(-1, true);
    // The count itself is the first index past the last button; the same holds for KeyCodeCount
    // below.
    InputInjector::MouseButton(MouseButtonCount, true);
    InputInjector::KeyDown(KeyCode(-5));
    InputInjector::KeyDown(KeyCode(KeyCodeCount));
    InputInjector::TouchDown(0, {1, 1});
    // With 0 above, the two ends of the valid range; both must get through among the ignored
    // events.
    InputInjector::TouchDown(255, {2, 2});
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 255);
    EXPECT_FALSE(Input::AnyKey());
    // Queries are bounded as well as events: an index or key out of range reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(99));
    EXPECT_FALSE(Input::GetKey(KeyCode(100000)));
}

TEST_F(InputTest, TouchesKeepTheOrderFingersWentDown) {
    InputInjector::TouchDown(5, {1, 1});
    harness.Step();
    InputInjector::TouchDown(2, {2, 2});
    InputInjector::TouchMoveBy(5, {1, 0});
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Finger 5 went down a frame before finger 2, so it comes first although its id is higher.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    InputInjector::TouchUp(5);
    harness.Step();
    // The first step reports finger 5 as Ended and the second removes it, which moves finger 2
    // from index 1 to 0.
    harness.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Find(2)->phase, TouchPhase::Stationary);
}

// Reads input in its Update, as game code does.
class InputProbe : public Component {
public:
    // Set by the test and replaceable between frames. It may be left empty.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // Calling an empty std::function throws, so a probe without a handler does nothing here.
        if (onUpdate) onUpdate();
    }
};

TEST_F(InputTest, EventsAreVisibleInTheFrameTheyArriveFor) {
    auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    // The test advances frame by hand before each step; -1 means the click has not been seen in an
    // Update.
    int frame = 0, clickFrame = -1, platformClickFrame = -1, laterClickFrame = -1;
    probe->onUpdate = [&] {
        if (Input::GetMouseButtonDown(0)) clickFrame = frame;
        if (Input::GetMouseButtonDown(1)) platformClickFrame = frame;
        if (Input::GetMouseButtonDown(2)) laterClickFrame = frame;
    };
    // Injected before the frame.
    frame = 1;
    InputInjector::MouseButton(0, true);
    harness.Step();
    EXPECT_EQ(clickFrame, 1);

    // Delivered by the platform in the frame's Events phase.
    bool deliver = true;
    Frame::AddHook(FramePhase::Events, [&] {
        // The hook stays registered for the later frames, so the flag limits it to one press.
        if (deliver) InputInjector::MouseButton(1, true);
        deliver = false;
    });
    frame = 2;
    harness.Step();
    EXPECT_EQ(platformClickFrame, 2);

    // Injected during Update: the next frame's input.
    probe->onUpdate = [&, inner = probe->onUpdate] {
        // inner is a copy of the previous handler, taken before the assignment replaces it, so the
        // click checks go on running.
        inner();
        if (frame == 3) InputInjector::MouseButton(2, true);
    };
    frame = 3;
    harness.Step();
    // Frame 3 had already taken its input when Update ran, so the press stays queued and is first
    // seen in frame 4.
    EXPECT_EQ(laterClickFrame, -1);
    frame = 4;
    harness.Step();
    EXPECT_EQ(laterClickFrame, 4);
}

TEST_F(InputTest, InputPhaseHooksAfterTheInputStepSeeTheFrame) {
    // The UI event system registers in the same phase at a later order.
    bool seen = false;
    // Runs within the Input phase itself, so seeing the touch shows that the queue was applied
    // earlier in that phase and not after it.
    Frame::AddHook(
        FramePhase::Input, [&] { seen = Input::TouchCount() == 1; }, 0);
    InputInjector::TouchDown(4, {10, 10});
    harness.Step();
    EXPECT_TRUE(seen);
}

TEST_F(InputTest, EachHarnessStartsCleanAndInputStillFlows) {
    InputInjector::TouchDown(1, {1, 1});
    InputInjector::KeyDown(KeyCode::A);
    harness.Step();
    InputInjector::TouchMoveBy(1, {1, 1});  // still queued when the engine resets
    {
        Harness second;  // resets the engine, as the next test's harness would
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        second.Step();
        // The move queued before the reset must not turn up in this first frame, nor bring finger
        // 1 back.
        EXPECT_EQ(Input::TouchCount(), 0);
        InputInjector::KeyDown(KeyCode::B);
        second.Step();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    }
    // The inner harness is gone by now; the outer one must still be able to step frames and
    // deliver input.
    InputInjector::KeyDown(KeyCode::C);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
}

TEST_F(InputTest, ReleaseAllEndsEveryHeldInput) {
    InputInjector::TouchDown(1, {1, 1});
    InputInjector::KeyDown(KeyCode::W);
    InputInjector::MouseButton(0, true);
    harness.Step();
    InputInjector::ReleaseAll();
    harness.Step();
    // The touch ends as Canceled and not Ended, so game code does not take it for a finished tap,
    // while keys and buttons get their ordinary release flags.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, GyroReadsThePlatformWhenSupportedAndEnabled) {
    InputInjector::SetGyro({0.1f, -0.2f, 0.3f}, Quaternion::Euler(10, 0, 0));
    harness.Step();
    EXPECT_FALSE(Input::GyroSupported());
    // The platform has already delivered a reading, but without support it is not passed on.
    EXPECT_EQ(Input::Gyro().rotationRateUnbiased, Vector3::zero());

    InputInjector::SetGyroSupported(true);
    // Gyro() gives access to the shared state, so this setting lasts across frames until it is
    // changed.
    Input::Gyro().enabled = true;
    harness.Step();
    // No new reading was injected since the first one: the platform's values are kept and show up
    // once the gyro is both supported and enabled.
    EXPECT_EQ(Input::Gyro().rotationRateUnbiased, Vector3(0.1f, -0.2f, 0.3f));
    EXPECT_EQ(Input::Gyro().attitude, Quaternion::Euler(10, 0, 0));
    EXPECT_EQ(Input::Gyro().gravity, Vector3(0, -1, 0));

    Input::Gyro().enabled = false;
    harness.Step();
    // Switching it off clears the rate instead of leaving the last reading in place.
    EXPECT_EQ(Input::Gyro().rotationRateUnbiased, Vector3::zero());
}

TEST_F(InputTest, MousePositionFollowsAbsoluteMoves) {
    InputInjector::MouseMove({320, 240});
    InputInjector::MouseRelative({5, 5});  // relative motion leaves the pointer where it is
    harness.Step();
    EXPECT_EQ(Input::MousePosition(), Vector3(320, 240, 0));
    // Only the relative motion counts here; the absolute move to (320, 240) adds nothing to the
    // delta.
    EXPECT_EQ(Input::MouseDelta(), Vector2(5, 5));
}

}  // namespace
}  // namespace engine
