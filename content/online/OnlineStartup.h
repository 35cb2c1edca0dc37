// Wires the online module into start-up: cached downloaded tasks and the online cache.
#pragma once

#include <memory>
#include <vector>

class GlobalController;
class TaskBase;

class OnlineStartup {
public:
    // Sets the catalogue's loader of downloaded tasks and the start-up steps that load
    // "online.dat" and keep the default item picture. Call before the controller wakes.
    static void Install(GlobalController& controller);
    // Every readable "taskCache/*.ooc" as a task, oldest first.
    static std::vector<std::shared_ptr<TaskBase>> LoadDownloadedTasks();
};
