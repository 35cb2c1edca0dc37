// Desktop entry point: flags, the scenes and start-up objects, the first scene, the loop.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/DesktopApp.h"
#include "engine/ui/UiSystem.h"
#include "menus/locale/SavedLocaleSelector.h"
#include "menus/services/QuenbyRec.h"
#include "menus/services/RivenmarksTrackerMgr.h"
#include "scenes/services/DesktopServices.h"

namespace {

constexpr const char* kUsage =
    "usage: aimtrainer [--headless] [--frames N] [--screenshot PATH] [--scene NAME] "
    "[--task ID]\n";

// Takes "--task ID" out of the arguments (the engine's parser does not know it). False when
// the flag has no value.
bool TakeTaskFlag(std::vector<const char*>& args, std::string& taskId, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (std::strcmp(args[i], "--task") != 0) continue;
        if (i + 1 >= args.size()) {
            error = "--task needs a value";
            return false;
        }
        taskId = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        --i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The UI's fonts take a while to rasterise: they are made beside the rest of the boot.
    engine::ui::UiSystem::PreloadFonts();
    std::vector<const char*> args(argv, argv + argc);
    std::string taskId, error;
    engine::DesktopAppOptions options;
    if (!TakeTaskFlag(args, taskId, error) ||
        !engine::DesktopApp::ParseArgs(int(args.size()), args.data(), options, error)) {
        std::fprintf(stderr, "aimtrainer: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    engine::Audio::Initialize(options.headless ? engine::AudioBackend::Null
                                               : engine::AudioBackend::Sdl);
    app::RegisterAllScenes();
    // The player's saved language wins over the system's; asked at the first lookup.
    engine::LocalizationSettings::AddStartupSelector(std::make_shared<SavedLocaleSelector>());
    com::brisel::rivenmarks::RivenmarksTrackerMgr::InstallAsSystemTracker();
    scenes::InstallDesktopServices();
    // The publisher's bootstrap: trackers, preferences, rating prompt, app state, start count.
    engine::GameObject::Create("QuenbyRec")->AddComponent<QuenbyRec>();
    app::CreateStartupObjects();

    // Without a title screen the game goes straight into a ranked flicking task.
    if (taskId.empty() && options.scene == "Title" && !engine::SceneManager::HasScene("Title"))
        taskId = app::FirstFlickingTaskId();
    if (!taskId.empty()) {
        std::shared_ptr<TaskBase> task = GameList::GetRankedTask(taskId);
        if (!task) {
            std::fprintf(stderr, "aimtrainer: no ranked task \"%s\"\n%s", taskId.c_str(), kUsage);
            return 2;
        }
        // As the training screen starts a run; the main loop then loads "Play" first.
        GameController::SetGameInfo(task, std::nullopt, false);
        options.scene = "Play";
    }

    engine::DesktopApp desktop(options);
    return desktop.Run();
}
