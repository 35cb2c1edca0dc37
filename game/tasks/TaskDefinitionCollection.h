// TaskDefinitionCollection: every ranked task definition by genre, read from the task files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/tasks/TaskMetaDataOfficialRanked.h"
#include "game/tasks/TaskType.h"

class LegacyTaskDefinition;

class TaskDefinitionCollection {
public:
    struct TaskDefinition {
        std::shared_ptr<const TaskMetaDataOfficialRanked> metadata;
        TaskGenre genre = TaskGenre::Flicking;
    };

    std::vector<std::shared_ptr<const TaskMetaDataOfficialRanked>> flicking;
    std::vector<std::shared_ptr<const TaskMetaDataOfficialRanked>> tracking;
    std::vector<std::shared_ptr<const TaskMetaDataOfficialRanked>> precision;
    std::vector<std::shared_ptr<const TaskMetaDataOfficialRanked>> bots;
    // Descriptors of the old game modes; filled by the legacy module.
    std::vector<std::shared_ptr<const LegacyTaskDefinition>> legacyTasks;
    // Reads the legacy task definitions under an assets folder; installed by the legacy
    // module, which LoadFromAssets then calls. Until then `legacyTasks` stays empty.
    static std::function<std::vector<std::shared_ptr<const LegacyTaskDefinition>>(
        const std::string& assetsFolder)>
        LoadLegacyTasks;

    // flicking, then tracking, precision and bots, each list in its stored order.
    std::vector<TaskDefinition> GetAllDefinitions() const;
    std::vector<std::shared_ptr<const TaskControllerBase>> GetAllControllers() const;

    // Reads "tasks/TaskDefinitionCollection.json" under `assetsFolder` (the packaged assets
    // folder when empty) and each task file it names. A task file that cannot be read, or whose
    // controller type is unknown, is logged and left out.
    static TaskDefinitionCollection LoadFromAssets(const std::string& assetsFolder = "");
    // One task definition from its JSON text; null (logged) when it does not read.
    static std::shared_ptr<const TaskMetaDataOfficialRanked> ParseDefinition(
        const std::string& text);
};
