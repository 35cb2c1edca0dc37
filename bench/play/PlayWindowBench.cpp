// play_bench --window: one ranked flicking task played in the 1280×720 window (offscreen, on
// Mesa's software renderer unless told otherwise) through the desktop mouse mapping; prints
// the median and 99th percentile of the wall time per frame (game, draw and swap) and how many
// frames a click takes to become a shot.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/Window.h"
#include "engine/testing/Harness.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrameSeconds = 1.0f / 60.0f;  // game time per frame; wall time is measured
constexpr float kRadToDeg = 57.29578f;

float Yaw(Vector3 d) {
    return std::atan2(d.x, d.z) * kRadToDeg;
}
float Pitch(Vector3 d) {
    return std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kRadToDeg;
}
float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}

engine::Transform* Camera() {
    engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
    return cam ? cam->GetTransform() : nullptr;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(i), v.end());
    return v[i];
}

struct WindowRun {
    engine::Harness& harness;
    std::vector<double> frameMs;

    // One frame with the given mouse input, timed from input to swapped buffers.
    void Frame(Vector2 motion, int button = -1, bool down = false) {
        auto start = std::chrono::steady_clock::now();
        if (motion.x != 0 || motion.y != 0) engine::InputInjector::MouseRelative(motion);
        if (button >= 0) engine::InputInjector::MouseButton(button, down);
        engine::Frame::Run(kFrameSeconds);
        if (engine::Window* w = engine::Window::Current()) w->SwapBuffers();
        auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
};

}  // namespace

int RunWindowBench() {
    // Software GL unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);

    engine::Harness harness(engine::Harness::Options{kFrameSeconds, 12345, true});
    engine::Audio::Initialize(engine::AudioBackend::Null);
    engine::DesktopAppOptions options;
    engine::DesktopApp desktop(options);
    std::string why;
    if (!desktop.Initialize(&why)) {
        std::fprintf(stderr, "play_bench: %s\n", why.c_str());
        return 1;
    }
    app::RegisterAllScenes();
    app::CreateStartupObjects();
    const std::string taskId = app::FirstFlickingTaskId();
    if (taskId.empty() || !app::StartRankedTask(taskId, true)) {
        std::fprintf(stderr, "play_bench: no ranked flicking task\n");
        return 1;
    }

    WindowRun run{harness, {}};
    run.Frame({});
    run.Frame({}, 0, true);  // the start overlay's shot
    run.Frame({}, 0, false);
    for (int i = 0; i < 600 && GameController::instance &&
                    GameController::instance->CurrentGameState() != GameController::GameState::Game;
         ++i)
        run.Frame({});

    // Degrees of camera turn per pixel of mouse motion, each axis.
    engine::Transform* cam = Camera();
    Vector3 f0 = cam->Forward();
    for (int i = 0; i < 4; ++i) run.Frame({10, 0});
    run.Frame({});
    Vector3 f1 = cam->Forward();
    for (int i = 0; i < 4; ++i) run.Frame({0, 10});
    run.Frame({});
    Vector3 f2 = cam->Forward();
    Vector2 k{Wrap(Yaw(f1) - Yaw(f0)) / 40.0f, (Pitch(f2) - Pitch(f1)) / 40.0f};
    if (std::fabs(k.x) < 1e-5f || std::fabs(k.y) < 1e-5f) {
        std::fprintf(stderr, "play_bench: mouse motion does not turn the camera\n");
        return 1;
    }

    std::vector<int> clickToShot;
    run.frameMs.clear();
    while (GameController::instance &&
           GameController::instance->CurrentGameState() == GameController::GameState::Game) {
        auto targets = TargetManager::ActiveTargets();
        if (targets.empty()) {
            run.Frame({});
            continue;
        }
        Vector3 to = (targets.front()->GetTransform()->Position() - cam->Position()).Normalized();
        Vector3 f = cam->Forward();
        float dx = Wrap(Yaw(to) - Yaw(f)) / k.x, dy = (Pitch(to) - Pitch(f)) / k.y;
        if (std::fabs(dx) > 1.5f || std::fabs(dy) > 1.5f) {
            // A human-like flick: most of the way each frame.
            run.Frame(
                {std::clamp(dx * 0.6f, -300.0f, 300.0f), std::clamp(dy * 0.6f, -300.0f, 300.0f)});
            continue;
        }
        const int shotsBefore = GameController::instance->ScoreManager().WeaponFireCount();
        int frames = 0;
        run.Frame({}, 0, true);
        ++frames;
        while (GameController::instance &&
               GameController::instance->ScoreManager().WeaponFireCount() == shotsBefore &&
               frames < 30) {
            run.Frame({});
            ++frames;
        }
        // Frames after the one the click arrived in: 0 when that frame resolved the shot.
        clickToShot.push_back(frames - 1);
        run.Frame({}, 0, false);
    }

    std::sort(clickToShot.begin(), clickToShot.end());
    int clickFrames = clickToShot.empty() ? -1 : clickToShot[clickToShot.size() / 2];
    std::printf("task=%s frames=%zu shots=%zu\n", taskId.c_str(), run.frameMs.size(),
                clickToShot.size());
    std::printf("frame_median_ms=%.2f frame_p99_ms=%.2f click_to_shot_frames=%d\n",
                Percentile(run.frameMs, 0.5), Percentile(run.frameMs, 0.99), clickFrames);
    return 0;
}
