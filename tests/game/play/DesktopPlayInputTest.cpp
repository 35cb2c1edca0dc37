// Tests of the desktop mapping in "Play": mouse motion aims, a click shoots in the frame it
// arrives, the right button zooms, Escape pauses, and the mouse is captured only in play.
#include "game/play/DesktopPlayInput.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/DesktopInput.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/play/GameProfileData.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/play/MissMarker.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "tests/game/play/HudTestSupport.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using engine::InputInjector;
using State = GameController::GameState;

// Brings an angle into the range from -180 up to but not including 180, so that small turns to
// either side compare as small signed numbers. 540 is the half turn taken off again plus a full
// turn that keeps fmod's argument positive for inputs above -540. For example 350 becomes 890,
// leaves 170 and gives -10.
float Wrapped(float degrees) {
    return std::fmod(degrees + 540.0f, 360.0f) - 180.0f;
}

// Fixture that runs the real "Play" scene with its HUD and feeds it injected mouse and key events.
// Events are queued first and take effect in the next harness.Step().
class DesktopPlayInputTest : public ::testing::Test {
protected:
    // The game keeps much of its state in statics, so they are cleared here as well as in
    // TearDown; otherwise a test could start with the task, results or buttons of the one before.
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        GameButton::ResetForTests();
        Properties& p = Properties::ResetForTests();
        p.countDown = 1;
        p.gameProfile = GameProfile::Pubg;
        p.sensitivity = 10;
        p.fov = p.tppFov = 80;
        p.adsZoom = 2;
        for (int i = 0; i < ButtonTypeLength; ++i) p.buttonSize[i] = 200;
        // A single profile, the one selected in the properties above. The cache is cleared after
        // Data is replaced so that no profile looked up earlier stays in use.
        GameProfileData profile;
        profile.profile = GameProfile::Pubg;
        GameProfileData::Data = {profile};
        GameProfileData::ResetCacheForTests();
        RegisterPlaySceneWithHud();
    }
    void TearDown() override {
        // Time scale is global, and the Escape test sets it to 0; a resume that failed there would
        // otherwise freeze the tests that follow.
        engine::Time::SetTimeScale(1);
        GameController::ResetStaticsForTests();
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameButton::ResetForTests();
        GameProfileData::Data.clear();
        GameProfileData::ResetCacheForTests();
    }

    // Loads "Play" with a scripted task and runs one frame. The task must be set before the scene
    // loads. The run then waits at the start overlay, where aiming and zooming already work but
    // the first left click only starts the countdown. It may be called again within a test to
    // start afresh.
    void StartRun() {
        GameController::SetGameInfo(std::make_shared<ScriptedTask>(), std::nullopt, false);
        engine::SceneManager::LoadSceneImmediate("Play");
        harness.Step();
    }
    // Press and release go into separate frames, so the game sees the button held for one whole
    // frame. Two frames have passed on return.
    void Click(int button) {
        InputInjector::MouseButton(button, true);
        harness.Step();
        InputInjector::MouseButton(button, false);
        harness.Step();
    }
    GameController& Gc() { return *GameController::instance.Get(); }
    // The transform that aiming turns: y holds the turn to the side and x the tilt. It belongs to
    // the loaded scene, so it is fetched anew for each use.
    engine::Transform& Container() { return *MainCamera::instance->container.Get(); }

    engine::Harness harness;
};

TEST_F(DesktopPlayInputTest, MouseMotionTurnsTheView) {
    // At the default sensitivity one count turns the view by exactly perCount degrees, with no
    // scaling to work into the expected angles.
    Properties::instance->sensitivity = DesktopPlayInput::DefaultSensitivity;
    const float perCount = DesktopPlayInput::DegreesPerCountAtDefault;
    StartRun();
    EXPECT_TRUE(engine::DesktopInput::RelativeMouseMode());
    InputInjector::MouseRelative({30, 0});
    InputInjector::MouseRelative({20, 0});  // a frame's motion is summed
    harness.Step();
    EXPECT_NEAR(Wrapped(Container().LocalEulerAngles().y), 50 * perCount, 1e-3);
    InputInjector::MouseRelative({0, 40});  // mouse forward looks up
    harness.Step();
    EXPECT_NEAR(Wrapped(Container().LocalEulerAngles().x), -40 * perCount, 1e-3);
    harness.Step();  // still: the aiming finger lifts
    // A long sweep keeps turning past the screen's edge.
    for (int i = 0; i < 10; ++i) {
        InputInjector::MouseRelative({-4000, 0});
        harness.Step();
    }
    // Ten frames of -4000 counts on top of the first 50 make -39950 counts, which can be many full
    // turns, while the Euler angle is wrapped. The remainder drops whole turns from the difference
    // and leaves just the error.
    EXPECT_NEAR(std::remainder(Container().LocalEulerAngles().y - (50 - 40000) * perCount, 360.0f),
                0.0f, 1e-2);
}

// The shipped profiles at the shipped default sensitivity: a full turn takes 30 to 40 cm of
// mouse travel at 800 counts per inch in any window size, and the sensitivity scales it.
TEST_F(DesktopPlayInputTest, TheDefaultSensitivityTurnsAsDesktopPlayersExpect) {
    GameProfileData::Data = GameProfileData::LoadFromAssets();
    ASSERT_FALSE(GameProfileData::Data.empty());
    const float defaultSensitivity = PropertiesFile::LoadDefaults().sensitivity;
    // The shipped settings and the constant must agree, because the degrees per count are defined
    // at that constant.
    EXPECT_EQ(defaultSensitivity, DesktopPlayInput::DefaultSensitivity);
    // The second case changes only the window size and must give the same distance; the third
    // doubles the sensitivity and must halve it, from 35 to 17.5.
    const struct {
        int width, height;
        float sensitivity, centimetres;
    } cases[] = {{1280, 720, defaultSensitivity, 35},
                 {1920, 1080, defaultSensitivity, 35},
                 {1920, 1080, defaultSensitivity * 2, 17.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.sensitivity);
        engine::Screen::SetSize(c.width, c.height);
        GameProfileData::ResetCacheForTests();
        Properties& p = *Properties::instance;
        p.gameProfile = GameProfile::CoD;
        p.sensitivity = c.sensitivity;
        // Without acceleration the turn is proportional to the counts, which the step from 1000
        // counts to a full turn relies on.
        p.accelerationType = AccelerationType::None;
        StartRun();
        const float before = Container().LocalEulerAngles().y;
        const float counts = 1000;  // in frames of 100 counts, like a steady sweep
        for (int i = 0; i < 10; ++i) {
            InputInjector::MouseRelative({counts / 10, 0});
            harness.Step();
        }
        const float degrees = Wrapped(Container().LocalEulerAngles().y - before);
        // Scales the measured turn up to 360 degrees, then converts counts to inches and inches to
        // centimetres. At 800 counts per inch, 35 cm is about 11024 counts, so the 1000 counts
        // sent should turn the view by about 32.7 degrees, well inside the range of Wrapped.
        const float centimetres = 360.0f / degrees * 2.54f / DesktopPlayInput::CountsPerInch * counts;
        EXPECT_NEAR(centimetres, c.centimetres, 0.5f);
    }
    // The screen size is global and TearDown does not restore it.
    engine::Screen::SetSize(1280, 720);
}

TEST_F(DesktopPlayInputTest, AClickShootsInTheFrameItArrives) {
    StartRun();
    Click(0);  // the start overlay: starts the countdown, no shot
    EXPECT_EQ(Gc().CurrentGameState(), State::CountDown);
    ASSERT_TRUE(harness.StepUntil([&] { return Gc().CurrentGameState() == State::Game; }));
    harness.Step();

    // Stays -1 if no shot falls within three frames; 0 means the very step that delivered the
    // press.
    int clickToShotFrames = -1;
    const int before = Gc().ScoreManager().WeaponFireCount();
    InputInjector::MouseButton(0, true);
    for (int frame = 0; frame < 3 && clickToShotFrames < 0; ++frame) {
        harness.Step();
        if (Gc().ScoreManager().WeaponFireCount() > before) clickToShotFrames = frame;
    }
    EXPECT_EQ(clickToShotFrames, 0);
    InputInjector::MouseButton(0, false);
    harness.Step();
    // Exactly one more: neither holding the button for that frame nor letting it go fires again.
    EXPECT_EQ(Gc().ScoreManager().WeaponFireCount(), before + 1);

    // Motion and click in one frame: the shot goes where the motion points (90 degrees right,
    // into the right-hand wall).
    InputInjector::MouseRelative(
        {90.0f / (DesktopPlayInput::DegreesPerCountAtDefault * Properties::instance->sensitivity /
                  DesktopPlayInput::DefaultSensitivity),
         0});
    // Motion and press are both queued before the one step, so the aim has to be applied before
    // the shot; in the other order the marker would not be on the right-hand wall.
    InputInjector::MouseButton(0, true);
    harness.Step();
    auto markers = engine::GameObject::FindObjectsOfType<MissMarker>();
    ASSERT_FALSE(markers.empty());
    EXPECT_GT(markers.back()->GetTransform()->Position().x, 29.0f);
    InputInjector::MouseButton(0, false);
    harness.Step();
}

TEST_F(DesktopPlayInputTest, RightButtonPressesTheZoomButton) {
    // With this setting the zoom lasts as long as the button is down, so the release below must
    // end it.
    Properties::instance->holdToAds = true;
    StartRun();
    InputInjector::MouseButton(1, true);
    harness.Step();
    EXPECT_TRUE(MainCamera::instance->Zoom());
    InputInjector::MouseButton(1, false);
    harness.Step();
    EXPECT_FALSE(MainCamera::instance->Zoom());
}

TEST_F(DesktopPlayInputTest, EscapePausesAndReleasesTheMouseAndLeavingPlayReleasesItToo) {
    StartRun();
    InputInjector::KeyDown(engine::KeyCode::Escape);
    harness.Step();
    InputInjector::KeyUp(engine::KeyCode::Escape);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(
        engine::ui::UiTest::Find("PausePanel")->GetComponent<engine::ui::CanvasGroup>()->Alpha(),
        1);
    EXPECT_FALSE(engine::DesktopInput::RelativeMouseMode());  // the panel needs a pointer
    InputInjector::MouseRelative({100, 0});
    harness.Step();
    EXPECT_NEAR(Wrapped(Container().LocalEulerAngles().y), 0.0f, 1e-3);  // no aiming paused

    InputInjector::KeyDown(engine::KeyCode::Escape);  // Escape again resumes
    harness.Step();
    InputInjector::KeyUp(engine::KeyCode::Escape);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(engine::DesktopInput::RelativeMouseMode());

    // Shows that the input object was alive, with the mouse captured, just before the scene
    // change, so the release afterwards comes from leaving "Play".
    ASSERT_TRUE(engine::ui::UiTest::Find("DesktopPlayInput"));
    engine::SceneManager::LoadSceneImmediate("Title");
    harness.Step();
    EXPECT_FALSE(engine::DesktopInput::RelativeMouseMode());
}

}  // namespace
