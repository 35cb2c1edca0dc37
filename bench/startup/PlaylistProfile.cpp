// PlaylistProfile: writing the bench profile's playlists and timing the playlist panel.
#include "bench/startup/PlaylistProfile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/playlists/PlaylistLocal.h"
#include "engine/core/Frame.h"
#include "engine/io/AppPaths.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "menus/title/TitleUI.h"

namespace playlist_bench {
namespace {

using Clock = std::chrono::steady_clock;
// Set in the parent from the command line. The child is spawned without the option, so it must not
// rely on this value.
int playlistCount = 0;
// One time per child run, gathered by ReadChildLine for the median.
std::vector<double> panelMs;

}  // namespace

// A missing or non-positive number also gives false, which sends the caller on to its usage
// message. On success i rests on the value, and the caller's loop steps past it.
bool ParseOption(int& i, int argc, char** argv) {
    if (std::strcmp(argv[i], "--playlists") != 0) return false;
    if (i + 1 >= argc || std::atoi(argv[i + 1]) <= 0) return false;
    playlistCount = std::atoi(argv[++i]);
    return true;
}

bool Enabled() {
    return playlistCount > 0;
}

bool WriteProfile(const std::string& dataRoot) {
    // Set before any playlist is saved, so that the parent works on the bench profile's data
    // folder.
    engine::AppPaths::SetPersistentDataPath(dataRoot + "/data");
    std::vector<GeneralTaskInfo> tasks;
    TaskDefinitionCollection collection = TaskDefinitionCollection::LoadFromAssets();
    for (const auto* genre : {&collection.flicking, &collection.tracking, &collection.precision,
                              &collection.bots})
        for (const auto& t : *genre) tasks.emplace_back(t->name, t->name);
    if (tasks.empty()) {
        std::fprintf(stderr, "startup_bench: no ranked tasks for the playlists\n");
        return false;
    }
    for (int p = 0; p < playlistCount; ++p) {
        PlaylistLocal playlist("Bench playlist " + std::to_string(p + 1));
        std::vector<GeneralTaskInfo> entries;
        // Each playlist starts 7 tasks after the one before and wraps round: with 30 tasks,
        // playlist p = 4 takes index (28 + 5) % 30 = 3 for e = 5.
        for (int e = 0; e < EntriesPerPlaylist; ++e)
            entries.push_back(tasks[size_t(p * 7 + e) % tasks.size()]);
        playlist.UpdatePlaylist(playlist.Name(), entries);
        playlist.SaveAsFile();
    }
    return true;
}

bool MeasurePanel() {
    TitleUI* title = TitleUI::instance.Get();
    if (!title) {
        std::fprintf(stderr, "startup_bench: no title screen for the playlist panel\n");
        return false;
    }
    // A negative value means no frame has been rendered yet. The listener fills it in once, and it
    // is tested again after the frame.
    double ms = -1;
    // The clock starts before OpenPlaylist, so the cost of opening the panel is part of the
    // result.
    const Clock::time_point start = Clock::now();
    const int listener = engine::RenderSystem::AddAfterRenderListener([&] {
        if (ms < 0) ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    });
    title->OpenPlaylist();
    engine::Frame::Run(1.0f / 60.0f);
    // The listener refers to locals of this function, so it has to be removed before any return
    // that follows.
    engine::RenderSystem::RemoveAfterRenderListener(listener);
    if (engine::Window* w = engine::Window::Current()) w->SwapBuffers();
    if (ms < 0) {
        std::fprintf(stderr, "startup_bench: the playlist panel's frame drew nothing\n");
        return false;
    }
    std::printf("playlist_panel %.3f\n", ms);
    std::fflush(stdout);
    return true;
}

bool ReadChildLine(const std::string& line) {
    if (line.rfind("playlist_panel ", 0) != 0) return false;
    // Skips the 15 characters of the prefix, its space included: "playlist_panel 12.345" stores
    // 12.345.
    panelMs.push_back(std::atof(line.c_str() + 15));
    return true;
}

void PrintResult() {
    if (panelMs.empty()) return;
    std::vector<double> v = panelMs;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count averages the two middle values, v[1] and v[2] for 4 runs. The empty case has
    // already returned, so the indexes are valid.
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    std::printf("playlist_panel_ms=%.1f (%d playlists of %d entries)\n", median, playlistCount,
                EntriesPerPlaylist);
}

}  // namespace playlist_bench
