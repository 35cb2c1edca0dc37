// The desktop main loop: flags, window and backend set-up, frame timing and pacing.
#include "engine/platform/DesktopApp.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AlertDialogPresenter.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/BackNavigation.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

int targetFrameRate = -1;
bool quitRequested = false;

bool ParseInt(const char* s, int& out) {
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end;
}

// Sleeps until `deadline` (performance-counter ticks): coarse sleeps while more than 2 ms are
// left, then a short spin, since SDL_Delay may overshoot by a millisecond or more.
void SleepUntil(Uint64 deadline, Uint64 frequency) {
    const Uint64 spinTicks = frequency / 500;
    for (;;) {
        Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        Uint64 left = deadline - now;
        if (left > spinTicks) {
            Uint32 ms = Uint32((left - spinTicks) * 1000 / frequency);
            SDL_Delay(ms > 0 ? ms : 1);
        }
    }
}

}  // namespace

bool DesktopApp::ParseArgs(int argc, const char* const* argv, DesktopAppOptions& o,
                           std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            if (!ParseInt(v, o.frames) || o.frames < 0) {
                error =
                    "--frames needs a whole number of at least 0, got \"" + std::string(v) + "\"";
                return false;
            }
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            o.screenshotPath = v;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return false;
            o.scene = v;
        } else {
            error = "unknown flag \"" + a + "\"";
            return false;
        }
    }
    return true;
}

DesktopApp::DesktopApp(DesktopAppOptions o) : options(std::move(o)) {}

DesktopApp::~DesktopApp() {
    // Objects go while the GL backend can still free what it holds for them.
    Runtime::Reset();
    RenderSystem::SetBackend(nullptr);
    window.reset();
}

bool DesktopApp::Initialize(std::string* error) {
    if (initialized) return true;
    // The fonts are read and rasterised while the window and OpenGL start.
    ui::UiSystem::PreloadFonts();
    RenderSystem::EnsureInstalled();
    if (!options.headless) {
        WindowOptions wo;
        wo.title = options.title;
        std::string why;
        window = Window::Create(wo, &why);
        if (!window) {
            if (error) *error = "cannot open the window: " + why;
            return false;
        }
        auto backend = GlRenderBackend::Create(&why);
        if (!backend) {
            window.reset();
            if (error) *error = "cannot draw with OpenGL: " + why;
            return false;
        }
        // The screenshot is read after the last swap, when only a kept copy is sure to hold it.
        if (!options.screenshotPath.empty()) backend->KeepFrames(true);
        RenderSystem::SetBackend(std::move(backend));
    }
    // The UI's draw data goes to whichever backend draws this run.
    ui::UiSystem::SetPresenter([](ImDrawData* data) { RenderSystem::DrawUi(data); });
    InstallAlertDialogPresenter();
    ui::BackNavigation::Install();
    initialized = true;
    return true;
}

int DesktopApp::Run() {
    std::string error;
    if (!Initialize(&error)) {
        std::fprintf(stderr, "aimtrainer: %s\n", error.c_str());
        return 1;
    }
    quitRequested = false;
    if (SceneManager::HasScene(options.scene)) {
        SceneManager::LoadSceneImmediate(options.scene);
    } else {
        std::fprintf(stderr, "aimtrainer: no scene \"%s\"\n", options.scene.c_str());
        return 1;
    }

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = 1.0f / 60.0f;  // the first frame has no measured predecessor
    int frames = 0;
    while (!quitRequested && (options.frames < 0 || frames < options.frames)) {
        Uint64 frameStart = last;
        Frame::Run(dt);
        if (window) {
            window->SwapBuffers();
            if (window->CloseRequested()) quitRequested = true;
        }
        ++frames;
        if (targetFrameRate > 0)
            SleepUntil(frameStart + frequency / Uint64(targetFrameRate), frequency);
        Uint64 now = SDL_GetPerformanceCounter();
        dt = float(double(now - last) / double(frequency));
        last = now;
    }
    if (!options.screenshotPath.empty() && frames > 0 &&
        !ScreenCapture::SaveLastFrame(options.screenshotPath)) {
        std::fprintf(stderr, "aimtrainer: cannot write the screenshot %s\n",
                     options.screenshotPath.c_str());
        return 1;
    }
    return 0;
}

void DesktopApp::SetTargetFrameRate(int fps) {
    targetFrameRate = fps > 0 ? fps : -1;
}
int DesktopApp::TargetFrameRate() {
    return targetFrameRate;
}
void DesktopApp::Quit() {
    quitRequested = true;
}

}  // namespace engine
