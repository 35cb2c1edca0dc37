// The game in its window (SDL offscreen driver, OpenGL): it boots to the title screen, a ranked
// task is started as a screen starts one, injected mouse motion and clicks aim and shoot, and
// the frame shows the targets, the crosshair and the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/AppEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiTest.h"
#include "game/play/MainCamera.h"
#include "game/play/PauseUI.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"
#include "menus/title/TitleUI.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;

constexpr float kRadToDeg = 57.29578f;

engine::Transform* CameraTransform() {
    engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
    return cam ? cam->GetTransform() : nullptr;
}

float Yaw(Vector3 d) {
    return std::atan2(d.x, d.z) * kRadToDeg;
}
float Pitch(Vector3 d) {
    return std::asin(std::fmax(-1.0f, std::fmin(1.0f, d.y))) * kRadToDeg;
}
float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}

// The hitbox the crosshair is on, or null.
bool CrosshairOnTarget() {
    engine::Transform* cam = CameraTransform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->Position(), cam->Forward(), hit, 1000.0f,
                                  GameController::ShotLayerMask))
        return false;
    return GameController::IsTargetHit(hit);
}

class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        harness = std::make_unique<engine::Harness>();
        engine::Audio::Initialize(engine::AudioBackend::Null);
        desktop = std::make_unique<engine::DesktopApp>(engine::DesktopAppOptions{});
        std::string why;
        if (!desktop->Initialize(&why)) GTEST_SKIP() << "no offscreen window: " << why;
    }
    void TearDown() override {
        GameController::ResetStaticsForTests();
        desktop.reset();
        harness.reset();
        engine::Log::SetEnabled(true);
    }

    // One frame of mouse motion (pixels of raw relative motion).
    void Move(Vector2 delta) {
        engine::InputInjector::MouseRelative(delta);
        harness->Step();
    }
    void Click() {
        engine::InputInjector::MouseButton(0, true);
        harness->Step();
        engine::InputInjector::MouseButton(0, false);
        harness->Step();
    }
    // Camera degrees per pixel of motion along x and y, from a few frames of motion each way.
    Vector2 Calibrate() {
        engine::Transform* cam = CameraTransform();
        Vector3 f0 = cam->Forward();
        for (int i = 0; i < 4; ++i) Move({10, 0});
        Move({0, 0});
        Vector3 f1 = cam->Forward();
        for (int i = 0; i < 4; ++i) Move({0, 10});
        Move({0, 0});
        Vector3 f2 = cam->Forward();
        return {Wrap(Yaw(f1) - Yaw(f0)) / 40.0f, (Pitch(f2) - Pitch(f1)) / 40.0f};
    }
    // Moves the mouse until the crosshair is on `target`'s centre region; false if it never is.
    bool AimAt(TargetBase* target, Vector2 degPerPixel) {
        engine::Transform* cam = CameraTransform();
        for (int step = 0; step < 40; ++step) {
            if (!target->GetGameObject()) return false;
            Vector3 to = (target->GetTransform()->Position() - cam->Position()).Normalized();
            Vector3 f = cam->Forward();
            float dx = Wrap(Yaw(to) - Yaw(f)) / degPerPixel.x;
            float dy = (Pitch(to) - Pitch(f)) / degPerPixel.y;
            if (CrosshairOnTarget() && std::fabs(dx) < 2 && std::fabs(dy) < 2) return true;
            Move({std::fmax(-200.0f, std::fmin(200.0f, dx)),
                  std::fmax(-200.0f, std::fmin(200.0f, dy))});
        }
        return CrosshairOnTarget();
    }

    void Key(engine::KeyCode key) {
        engine::InputInjector::KeyDown(key);
        harness->Step();
        engine::InputInjector::KeyUp(key);
        harness->Step();
    }
    // Mean brightness of the last drawn frame in a square around `centre` (screen pixels).
    float BrightnessAround(Vector2 centre, const char* name) {
        fs::path shot = fs::path(harness->TempRoot()) / (std::string(name) + ".png");
        if (!engine::ScreenCapture::SaveLastFrame(shot.string())) return -1;
        auto tex = engine::Texture2D::LoadFromFile(shot.string());
        if (!tex) return -1;
        float sum = 0;
        int n = 0;
        for (int y = int(centre.y) - 20; y <= int(centre.y) + 20; y += 2)
            for (int x = int(centre.x) - 20; x <= int(centre.x) + 20; x += 2) {
                engine::Color c = tex->GetPixel(x, y);
                sum += (c.r + c.g + c.b) / 3;
                ++n;
            }
        return sum / float(n);
    }
    // Boots to "Play" on Reflex and starts the run with a click.
    void StartRun() {
        app::RegisterAllScenes();
        ASSERT_NE(app::CreateStartupObjects(), nullptr);
        ASSERT_TRUE(app::StartRankedTask("Reflex", false));
        ASSERT_TRUE(harness->StepUntil([] { return bool(GameController::instance); }, 30));
        harness->StepFrames(2);
        Click();
        ASSERT_TRUE(harness->StepUntil(
            [] {
                return GameController::instance->CurrentGameState() ==
                       GameController::GameState::Game;
            },
            600));
    }

    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::DesktopApp> desktop;
};

TEST_F(WindowPlayTest, TheMouseDrivesWithoutTouchButtonsAndFocusLossPausesTheRun) {
    StartRun();
    if (HasFatalFailure()) return;
    Move({5, 0});
    harness->Step();
    const Vector2 shoot = engine::ui::UiTest::CenterOf("ButtonShootLeft");
    const Vector2 zoom = engine::ui::UiTest::CenterOf("ButtonAds");
    const float mouseShoot = BrightnessAround(shoot, "mouse");
    const float mouseZoom = BrightnessAround(zoom, "mouse");
    // A touch brings the buttons back: the same places are then lighter (a white, see-through
    // disc over the arena). Such a disc lifts a pixel by its alpha times the pixel's headroom to
    // white, so the lift is measured as a share of that headroom: it holds on dark and light
    // walls alike.
    engine::InputInjector::TouchDown(3, {640, 200});
    harness->StepFrames(2);
    auto liftToWhite = [](float before, float after) { return (after - before) / (1 - before); };
    ASSERT_LT(mouseShoot, 0.95f) << "the wall behind the shoot button leaves no room to see it";
    ASSERT_LT(mouseZoom, 0.95f) << "the wall behind the zoom button leaves no room to see it";
    EXPECT_GT(liftToWhite(mouseShoot, BrightnessAround(shoot, "touch")), 0.15f)
        << "no shoot button is drawn while the mouse drives";
    EXPECT_GT(liftToWhite(mouseZoom, BrightnessAround(zoom, "touch")), 0.15f)
        << "no zoom button is drawn while the mouse drives";
    engine::InputInjector::TouchUp(3);
    Move({5, 0});
    harness->Step();
    EXPECT_NEAR(BrightnessAround(shoot, "mouse-again"), mouseShoot, 0.04f);

    // Focus lost mid-run: the run pauses on its pause panel and sound stops.
    GameController* gc = GameController::instance.Get();
    ASSERT_EQ(gc->CurrentGameState(), GameController::GameState::Game);
    engine::AppEvents::RaiseWindowFocus(false);
    harness->Step();
    const float frozen = gc->TimeLeft();
    harness->StepFrames(30);
    EXPECT_EQ(gc->TimeLeft(), frozen) << "the timer stops";
    auto* pause = engine::GameObject::FindObjectOfType<PauseUI>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsShown());
    EXPECT_TRUE(engine::AudioListener::Pause());
    // Back in focus: still on the pause panel, nothing lost; Escape resumes.
    engine::AppEvents::RaiseWindowFocus(true);
    harness->StepFrames(10);
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_TRUE(pause->IsShown());
    EXPECT_EQ(gc->TimeLeft(), frozen);
    EXPECT_EQ(gc->CurrentGameState(), GameController::GameState::Game);
    Key(engine::KeyCode::Escape);
    harness->StepFrames(10);
    EXPECT_FALSE(pause->IsShown());
    EXPECT_LT(gc->TimeLeft(), frozen);
    // Escape in a run opens the pause menu.
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(pause->IsShown());
}

// Every wall, the floor and the ceiling read mid-grey or lighter, whichever way the player looks,
// at both window sizes; the frames are kept as /tmp/i18-run-<width>-<view>.png.
TEST_F(WindowPlayTest, EveryArenaSurfaceReadsMidGreyOrLighter) {
    StartRun();
    if (HasFatalFailure()) return;
    for (int width : {1280, 1920}) {
        engine::Window::Current()->SetSize(width, width * 9 / 16);
        harness->StepFrames(3);
        ASSERT_EQ(engine::Screen::Width(), width);
        const struct {
            const char* name;
            float pitch, yaw;
        } views[] = {{"front", 0, 0},  {"right", 0, 90},  {"back", 0, 180},
                     {"left", 0, 270}, {"up", -70, 30},   {"down", 70, 30}};
        for (const auto& v : views) {
            SCOPED_TRACE(testing::Message() << width << " " << v.name);
            MainCamera::instance->container->SetRotation(
                engine::Quaternion::Euler(v.pitch, v.yaw, 0));
            harness->StepFrames(2);
            fs::path shot = fs::path(harness->TempRoot()) / "arena.png";
            ASSERT_TRUE(engine::ScreenCapture::SaveLastFrame(shot.string()));
            auto tex = engine::Texture2D::LoadFromFile(shot.string());
            ASSERT_TRUE(tex);
            std::vector<float> grey;  // below the HUD strip, away from the crosshair
            const int h = tex->Height();
            for (int y = h / 10; y < h * 7 / 10; y += 4)
                for (int x = 0; x < tex->Width(); x += 4) {
                    engine::Color c = tex->GetPixel(x, y);
                    grey.push_back((c.r + c.g + c.b) / 3);
                }
            std::sort(grey.begin(), grey.end());
            EXPECT_GE(grey[grey.size() / 10], 0.45f) << "the darkest tenth of the view";
            std::error_code ec;
            fs::copy_file(shot,
                          "/tmp/i18-run-" + std::to_string(width) + "-" + v.name + ".png",
                          fs::copy_options::overwrite_existing, ec);
        }
    }
    engine::Window::Current()->SetSize(1280, 720);
}

TEST_F(WindowPlayTest, EscapeClosesTheTopPanelOnTheTitleScreen) {
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    engine::SceneManager::LoadSceneImmediate("Title");
    harness->StepFrames(5);
    ASSERT_TRUE(engine::ui::UiTest::Click("ButtonTraining"));
    harness->StepFrames(2);
    engine::GameObject* training = engine::ui::UiTest::Find("TrainingPanel");
    ASSERT_TRUE(training && training->ActiveInHierarchy());
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(engine::ui::UiTest::Find("TrainingPanel")) << "the training panel is closed";
    EXPECT_TRUE(engine::ui::UiTest::Find("ButtonTraining")) << "the menu stays";
    // With no panel open, Escape leaves the menu as it is.
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(engine::ui::UiTest::Find("ButtonTraining"));
    ASSERT_TRUE(engine::ui::UiTest::Click("ButtonTraining"));
    EXPECT_TRUE(engine::ui::UiTest::Find("TrainingPanel"));
}

TEST_F(WindowPlayTest, BootsStartsARankedTaskAimsShootsAndDrawsTheHud) {
    app::RegisterAllScenes();
    GlobalController* boot = app::CreateStartupObjects();
    ASSERT_NE(boot, nullptr);
    ASSERT_TRUE(AudioManager::instance);
    engine::SceneManager::LoadSceneImmediate("Title");
    harness->StepFrames(5);
    EXPECT_TRUE(TitleUI::instance);
    EXPECT_EQ(engine::Screen::Width(), 1280);

    // As the ranked list does: hand the task to the run, then load "Play".
    ASSERT_TRUE(app::StartRankedTask("Reflex", false));
    ASSERT_TRUE(harness->StepUntil([] { return bool(GameController::instance); }, 30));
    harness->StepFrames(2);
    EXPECT_EQ(GlobalController::instance.Get(), boot);  // start-up objects outlive the load
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Play");

    Click();  // the start overlay's shot starts the countdown
    ASSERT_TRUE(harness->StepUntil(
        [] {
            return GameController::instance->CurrentGameState() == GameController::GameState::Game;
        },
        600));
    harness->StepFrames(3);
    ASSERT_FALSE(TargetManager::ActiveTargets().empty());

    Vector2 k = Calibrate();
    ASSERT_GT(std::fabs(k.x), 1e-4f) << "mouse x motion does not turn the camera";
    ASSERT_GT(std::fabs(k.y), 1e-4f) << "mouse y motion does not tilt the camera";

    int aimed = 0;
    for (int i = 0; i < 3; ++i) {
        auto targets = TargetManager::ActiveTargets();
        if (targets.empty()) {
            harness->StepFrames(10);
            continue;
        }
        if (AimAt(targets.front(), k)) ++aimed;
        Click();
        harness->StepFrames(2);
    }
    const TaskScoreManager& score = GameController::instance->ScoreManager();
    EXPECT_GE(aimed, 1);
    EXPECT_GE(score.HitCount(), 1);
    EXPECT_GT(score.Score(), 0);

    Move({0, 0});
    harness->Step();
    fs::path shot = fs::path(harness->TempRoot()) / "window-play.png";
    ASSERT_TRUE(engine::ScreenCapture::SaveLastFrame(shot.string()));
    auto tex = engine::Texture2D::LoadFromFile(shot.string());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 1280);
    EXPECT_EQ(tex->Height(), 720);
    // A target (red) is on screen and the crosshair (green) is at the centre.
    int red = 0, green = 0;
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            engine::Color c = tex->GetPixel(x, y);
            if (c.r > 0.6f && c.g < 0.4f && c.b < 0.4f) ++red;
            if (std::abs(x - 640) < 16 && std::abs(y - 360) < 16 && c.g > c.r + 0.3f) ++green;
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 2);
    std::error_code ec;
    fs::copy_file(shot, "/tmp/window-play.png", fs::copy_options::overwrite_existing, ec);
}

}  // namespace
