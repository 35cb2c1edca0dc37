// title_bench: the title screen's costs.
//   title_bench            headless: opening the settings window and switching through its
//                          five tabs, each step with the frame that follows it, timed in the
//                          thread's CPU time (other work on the machine stays out of it);
//                          prints settings_tab_switch_us=<worst step> (goal: one frame at
//                          1200 fps, 833 us), the median step and the first opening of the
//                          window on a fresh title screen (first_open_us, in the worst too).
//   title_bench --window   1280x720 window (offscreen, Mesa's software renderer unless told
//                          otherwise): the title drawn with the blur behind the menu and without,
//                          alternating blocks; prints title_blur_ratio=<blur / no blur> and both
//                          median frame times.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/Window.h"
#include "engine/testing/Harness.h"
#include "menus/settings/SettingsPanel.h"
#include "menus/title/TitleUI.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

bool BootTitle() {
    app::RegisterAllScenes();
    if (!app::CreateStartupObjects()) return false;
    engine::SceneManager::LoadSceneImmediate("Title");
    for (int i = 0; i < 90; ++i) engine::Frame::Run(kFrameSeconds);  // fades settle
    return TitleUI::instance.Get() != nullptr;
}

int TabSwitchBench() {
    engine::Harness harness(engine::Harness::Options{kFrameSeconds, 12345, false});
    engine::Audio::Initialize(engine::AudioBackend::Null);
    if (!BootTitle()) {
        std::fprintf(stderr, "title_bench: no title screen\n");
        return 1;
    }
    std::vector<double> steps;
    auto timed = [&](auto&& step) {
        const double start = ThreadMicros();
        step();
        engine::Frame::Run(kFrameSeconds);
        steps.push_back(ThreadMicros() - start);
    };
    for (int round = 0; round < 20; ++round) {
        TitleUI* title = TitleUI::instance.Get();
        timed([&] { title->OpenSettings(); });
        SettingsPanel* panel = SettingsPanel::instance.Get();
        if (!panel) {
            std::fprintf(stderr, "title_bench: the settings window did not open\n");
            return 1;
        }
        for (size_t i = 1; i < panel->windows.size(); ++i)
            timed([&] { panel->SwitchTab(panel->windows[i].tab.Get()); });
        timed([&] { panel->SwitchTab(panel->windows[0].tab.Get()); });
        panel->Exit();
        title->CloseAll();
        engine::Frame::Run(kFrameSeconds);
    }
    std::printf("settings_tab_switch_us=%.0f median_us=%.0f first_open_us=%.0f steps=%zu\n",
                *std::max_element(steps.begin(), steps.end()), Median(steps), steps.front(),
                steps.size());
    return 0;
}

int BlurWindowBench() {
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
        std::fprintf(stderr, "title_bench: %s\n", why.c_str());
        return 1;
    }
    if (!BootTitle()) {
        std::fprintf(stderr, "title_bench: no title screen\n");
        return 1;
    }
    std::vector<double> with, without;
    for (int block = 0; block < 10; ++block) {
        const bool blur = block % 2 == 0;
        Properties::instance->blurTitle = blur;
        for (int i = 0; i < 5; ++i) engine::Frame::Run(kFrameSeconds);  // takes effect
        for (int i = 0; i < 40; ++i) {
            auto start = Clock::now();
            engine::Frame::Run(kFrameSeconds);
            if (engine::Window* w = engine::Window::Current()) w->SwapBuffers();
            (blur ? with : without)
                .push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    const double a = Median(with), b = Median(without);
    std::printf("title_blur_ratio=%.3f blur_ms=%.2f noblur_ms=%.2f\n", b > 0 ? a / b : 0.0, a, b);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0) return BlurWindowBench();
    if (argc > 1) {
        std::fprintf(stderr, "usage: title_bench [--window]\n");
        return 2;
    }
    return TabSwitchBench();
}
