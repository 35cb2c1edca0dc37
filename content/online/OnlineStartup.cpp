// Start-up wiring of the online module.
#include "content/online/OnlineStartup.h"

#include "content/online/ModRequestManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/TaskMetaDataOnlineOfficialCustom.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "game/startup/GlobalController.h"
#include "game/tasks/GameList.h"

// Connects the online module to start-up by handing functions to GameList and the controller, so
// Install itself loads nothing. When the loader hook is called, it wraps each stored record in a
// task.
std::vector<std::shared_ptr<TaskBase>> OnlineStartup::LoadDownloadedTasks() {
    std::vector<std::shared_ptr<TaskBase>> tasks;
    // The range-for keeps the returned container alive, and the non-const reference lets each
    // record be moved into its task instead of copied.
    for (auto& record : TaskMetaDataOnlineOfficialCustom::LoadAllFromFile())
        tasks.push_back(std::make_shared<TaskOnlineOfficialCustom>(std::move(record)));
    return tasks;
}

void OnlineStartup::Install(GlobalController& controller) {
    GameList::LoadOnlineOfficialTasks = &LoadDownloadedTasks;
    controller.features.initializeOnlineCache = [] { OnlineCacheManager::Initialize(); };
    controller.features.setDefaultModLogo = [] { ModRequestManager::SetDefaultModLogo(nullptr); };
}
