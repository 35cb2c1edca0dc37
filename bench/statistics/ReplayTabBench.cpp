// stats_bench: opening the statistics panel's replay tab with 50 stored replays, headless;
// prints the median of several openings, each in a freshly loaded "Title" scene.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiTest.h"
#include "game/results/Replays.h"
#include "game/results/ResultManager.h"
#include "game/startup/Properties.h"
#include "game/tasks/GameList.h"
#include "menus/statistics/StatsReplay.h"
#include "menus/statistics/StatsUI.h"
#include "menus/title/TitleUI.h"
#include "scenes/title/TitleScene.h"

// Fills the replay folder with made-up files, then in seven rounds loads the title scene, opens
// the statistics panel through its button and times the switch to the third tab together with the
// frame after it. The panel and the list are reached through their static instances, which have to
// be looked up again after each scene load. A round without the panel, or whose list lacks a row
// for every stored file, ends the program with code 1, so a time is printed only after seven
// complete openings.
int main() {
    engine::Harness harness;
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    Properties::ResetForTests();
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
    RegisterTitleScene();
    Replays::CreateFolder();
    auto ranked = GameList::GetRankedTasks();
    // Replay files of typical size, some favourites, some of a task that no longer exists.
    std::string body(60 * 1024, 'x');
    // For i = 6 the name is "replay-1700000540-loc_gone-1222-5366"; i = 20 also gets the missing
    // task, and the "-f" ending as well. The 90 added per file keeps the names distinct, so no
    // file overwrites another.
    for (int i = 0; i < Properties::REPLAY_MAX; ++i) {
        std::string task = i % 7 == 6 ? "loc_gone" : ranked[size_t(i) % ranked.size()]->TaskId();
        std::string name = "replay-" + std::to_string(1'700'000'000 + i * 90) + "-" + task + "-" +
                           std::to_string(1000 + i * 37) + "-" + std::to_string(5000 + i * 61) +
                           (i % 5 == 0 ? "-f" : "");
        engine::Files::WriteAllText(Replays::ReplayFolderPath() + "/" + name, body);
    }

    std::vector<double> ms;
    for (int round = 0; round < 7; ++round) {
        engine::SceneManager::LoadSceneImmediate("Title");
        harness.StepFrames(3);
        engine::ui::UiTest::Click("ButtonStats");
        harness.StepFrames(3);
        StatsUI* stats = StatsUI::instance.Get();
        if (!stats || stats->tabs.size() < 3) {
            std::fprintf(stderr, "stats_bench: no statistics panel\n");
            return 1;
        }
        // Loading the scene and opening the panel stay outside the measured span.
        auto start = std::chrono::steady_clock::now();
        stats->SwitchTab(stats->tabs[2].tabButton.Get());
        harness.Step();  // the frame that lays out and draws the list
        auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        StatsReplay* list = StatsReplay::instance.Get();
        if (!list || list->ReplayBars().size() != size_t(Properties::REPLAY_MAX)) {
            std::fprintf(stderr, "stats_bench: the list holds %zu rows\n",
                         list ? list->ReplayBars().size() : size_t(0));
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("replay_tab_ms=%.2f\n", ms[ms.size() / 2]);
    return 0;
}
