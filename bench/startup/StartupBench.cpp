// startup_bench: time from process start to the first drawn frame of "Title" in the window.
//
// The parent spawns this same executable with --child and times from just before the spawn to
// the child's "drawn" line on its stdout pipe, so exec, the dynamic loader and static
// initialisers are counted. The child boots as the game's entry point does (audio, scenes,
// start-up objects, window and GL backend, "Title", one frame) and writes "drawn" from an
// after-render listener of that first frame, then "swapped" once its buffers are swapped.
// Software GL (Mesa) under SDL's offscreen driver unless DISPLAY is set.
//
// Output: title_ms (spawn to the first frame's Render phase finished), swap_ms (spawn to its
// buffers swapped), main_ms (the child's main() entry to the Render phase finished: boot
// alone), then each boot step's own time (before_main: exec, loader and static initialisers).
// With --runs N: one line per run, then the medians. With --custom-tasks N the player's profile
// holds N custom tasks.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "bench/startup/CustomTaskProfile.h"
#include "bench/startup/PlaylistProfile.h"
#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/core/Scene.h"
#include "engine/io/AppPaths.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Software GL under the offscreen driver, no sound device; whatever the caller set stays.
void UseSoftwareWindow() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
}

// The game's boot up to the first frame of "Title". Lines on stdout: "phase <name> <ms>" as each
// step of the boot ends, "drawn <ms>" when the first frame's Render phase has finished,
// "swapped" once its buffers are swapped; times from main() entry.
// With `profile` (a data folder the parent made) the child starts from it and leaves it.
int RunChild(Clock::time_point mainEntry, const char* profile) {
    auto mark = [&](const char* phase) {
        std::printf("phase %s %.3f\n", phase, MsBetween(mainEntry, Clock::now()));
    };
    UseSoftwareWindow();
    engine::ui::UiSystem::PreloadFonts();  // as the game's entry point does first
    // A fresh player's data, in a temporary folder: the bench never touches a real profile.
    char pattern[] = "/tmp/startup-bench-XXXXXX";
    if (!profile && !mkdtemp(pattern)) {
        std::perror("startup_bench: mkdtemp");
        return 1;
    }
    const std::string dataRoot = profile ? profile : pattern;
    engine::AppPaths::SetPersistentDataPath(dataRoot + "/data");
    engine::AppPaths::SetInternalFilesPath(dataRoot + "/files");
    std::filesystem::create_directories(dataRoot + "/data");
    std::filesystem::create_directories(dataRoot + "/files");

    // The order of the game's entry point: audio, scenes, start-up objects, then the window.
    engine::Audio::Initialize(engine::AudioBackend::Sdl);
    mark("audio");
    app::RegisterAllScenes();
    mark("scenes");
    app::CreateStartupObjects();
    mark("startup_objects");
    int status = 0;
    {
        engine::DesktopAppOptions options;
        engine::DesktopApp desktop(options);
        std::string why;
        const bool initialized = desktop.Initialize(&why);
        mark("window_gl");
        if (!initialized) {
            std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
            status = 1;
        } else if (!engine::SceneManager::HasScene("Title")) {
            std::fprintf(stderr, "startup_bench: no scene \"Title\"\n");
            status = 1;
        } else {
            bool drawn = false;
            const int listener = engine::RenderSystem::AddAfterRenderListener([&] {
                if (drawn) return;
                drawn = true;
                std::printf("drawn %.3f\n", MsBetween(mainEntry, Clock::now()));
                std::fflush(stdout);
            });
            // As the main loop's first pass: the scene loaded, one frame, the buffers swapped.
            engine::SceneManager::LoadSceneImmediate("Title");
            mark("title_load");
            engine::Frame::Run(1.0f / 60.0f);
            if (engine::Window* w = engine::Window::Current()) w->SwapBuffers();
            engine::RenderSystem::RemoveAfterRenderListener(listener);
            if (!drawn) {
                std::fprintf(stderr, "startup_bench: the first frame drew nothing\n");
                status = 1;
            } else {
                std::printf("swapped\n");
                std::fflush(stdout);
                if (profile && !playlist_bench::MeasurePanel()) status = 1;
            }
        }
    }
    std::error_code ec;
    if (!profile) std::filesystem::remove_all(dataRoot, ec);
    return status;
}

struct RunTimes {
    double titleMs = 0, swapMs = 0, mainMs = 0;
    std::vector<std::pair<std::string, double>> phases;  // name, ms from main() entry
};

// Spawns `self --child` and reads its marker lines; false when the child failed.
// The child's log goes to `logPath`, shown only when the run fails.
bool MeasureOnce(const std::string& self, const std::string& logPath, const std::string& profile,
                 RunTimes& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string childFlag = "--child";
    char* argv[] = {const_cast<char*>(self.c_str()), childFlag.data(),
                    profile.empty() ? nullptr : const_cast<char*>(profile.c_str()), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        std::fprintf(stderr, "startup_bench: cannot start %s: %s\n", self.c_str(),
                     std::strerror(rc));
        return false;
    }

    // Lines arrive as the child reaches each point; the time is taken as each one is read.
    bool drawn = false, swapped = false;
    std::string pending;
    char buf[256];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        const Clock::time_point now = Clock::now();
        pending.append(buf, size_t(n));
        size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (line.rfind("drawn ", 0) == 0) {
                drawn = true;
                out.titleMs = MsBetween(start, now);
                out.mainMs = std::atof(line.c_str() + 6);
            } else if (line.rfind("phase ", 0) == 0) {
                size_t space = line.find(' ', 6);
                if (space != std::string::npos)
                    out.phases.emplace_back(line.substr(6, space - 6),
                                            std::atof(line.c_str() + space + 1));
            } else if (playlist_bench::ReadChildLine(line)) {
            } else if (line == "swapped") {
                swapped = true;
                out.swapMs = MsBetween(start, now);
            }
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return drawn && swapped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point mainEntry = Clock::now();  // first statement: the child's boot clock
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--child") == 0)
        return RunChild(mainEntry, argc == 3 ? argv[2] : nullptr);

    int runs = 1;
    int customTasks = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            runs = std::atoi(argv[++i]);
        } else if (playlist_bench::ParseOption(i, argc, argv)) {
        } else if (std::strcmp(argv[i], "--custom-tasks") == 0 && i + 1 < argc &&
                   std::atoi(argv[i + 1]) > 0) {
            customTasks = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: startup_bench [--runs N] [--playlists N] [--custom-tasks N]\n");
            return 2;
        }
    }
    UseSoftwareWindow();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

    char logPattern[] = "/tmp/startup-bench-log-XXXXXX";
    const int logFd = mkstemp(logPattern);
    if (logFd < 0) {
        std::perror("startup_bench: mkstemp");
        return 1;
    }
    close(logFd);
    const std::string logPath = logPattern;

    // A profile with the option's playlists, made before the first spawn and kept for all runs.
    std::string profile;
    if (playlist_bench::Enabled() || customTasks > 0) {
        char profilePattern[] = "/tmp/startup-bench-profile-XXXXXX";
        if (!mkdtemp(profilePattern)) {
            std::perror("startup_bench: mkdtemp");
            return 1;
        }
        profile = profilePattern;
    }
    if (playlist_bench::Enabled() && !playlist_bench::WriteProfile(profile)) {
        std::fprintf(stderr, "startup_bench: cannot make the playlist profile\n");
        return 1;
    }
    // The player's custom tasks, loaded at start-up by the catalogue.
    if (customTasks > 0 && !startup_bench::WriteCustomTasks(profile + "/data", customTasks)) {
        std::fprintf(stderr, "startup_bench: cannot write %d custom tasks\n", customTasks);
        return 1;
    }

    std::vector<double> title, swap, boot, beforeMain;
    // Each step's own time (from the end of the one before), per run.
    std::vector<std::string> phaseNames;
    std::vector<std::vector<double>> phaseMs;
    for (int r = 0; r < runs; ++r) {
        RunTimes t;
        if (!MeasureOnce(self, logPath, profile, t)) {
            std::fprintf(stderr, "startup_bench: run %d failed; its log:\n", r + 1);
            if (FILE* log = std::fopen(logPath.c_str(), "r")) {
                char line[512];
                while (std::fgets(line, sizeof line, log)) std::fputs(line, stderr);
                std::fclose(log);
            }
            unlink(logPath.c_str());
            return 1;
        }
        title.push_back(t.titleMs);
        swap.push_back(t.swapMs);
        boot.push_back(t.mainMs);
        beforeMain.push_back(t.titleMs - t.mainMs);
        t.phases.emplace_back("first_frame", t.mainMs);
        double previous = 0;
        for (size_t i = 0; i < t.phases.size(); ++i) {
            if (phaseNames.size() <= i) {
                phaseNames.push_back(t.phases[i].first);
                phaseMs.emplace_back();
            }
            phaseMs[i].push_back(t.phases[i].second - previous);
            previous = t.phases[i].second;
        }
        if (runs > 1)
            std::printf("run=%d title_ms=%.1f swap_ms=%.1f main_ms=%.1f\n", r + 1, t.titleMs,
                        t.swapMs, t.mainMs);
    }
    unlink(logPath.c_str());
    if (runs > 1) std::printf("median of %d runs:\n", runs);
    std::printf("title_ms=%.1f swap_ms=%.1f main_ms=%.1f\n", Median(title), Median(swap),
                Median(boot));
    std::printf("steps_ms: before_main=%.1f", Median(beforeMain));
    for (size_t i = 0; i < phaseNames.size(); ++i)
        std::printf(" %s=%.1f", phaseNames[i].c_str(), Median(phaseMs[i]));
    std::printf("\n");
    playlist_bench::PrintResult();
    if (!profile.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(profile, ec);
    }
    return 0;
}
