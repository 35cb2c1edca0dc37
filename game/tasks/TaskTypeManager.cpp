// TaskTypeManager: rank category lookup and the table file.
#include "game/tasks/TaskTypeManager.h"

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/io/JsonSerializer.h"
#include "game/startup/MathJson.h"

// Loads the rank category table from JSON and answers lookups by category. LoadFromAssets parses
// into file-shaped records and copies them into the public property list, which
// GetRankTypeProperty then searches in file order. The shared instance pointer starts out null and
// is not set by either method.
TaskTypeManager* TaskTypeManager::instance = nullptr;

namespace {

struct PropertyRecord {
    std::string name;
    TaskType taskType = TaskType::Unranked;
    engine::Color color;
    AIM_FIELDS(PropertyRecord, name, taskType, color)
};

struct TableFile {
    std::vector<PropertyRecord> taskTypeProperties;
    AIM_FIELDS(TableFile, taskTypeProperties)
};

}  // namespace

// The result refers into taskTypeProperties or to a static entry, so a caller must not hold it
// while the table is changed or destroyed.
const TaskTypeManager::Property& TaskTypeManager::GetRankTypeProperty(TaskType type) const {
    for (const Property& p : taskTypeProperties)
        if (p.taskType == type) return p;
    // The row order in the file matters: the last row is what a category without its own row
    // shows.
    if (!taskTypeProperties.empty()) return taskTypeProperties.back();
    // An empty table has nothing to fall back on; a neutral entry keeps callers safe.
    static const Property none{"", TaskType::Unranked, engine::Color(1, 1, 1, 1)};
    return none;
}

TaskTypeManager TaskTypeManager::LoadFromAssets(const std::string& assetsFolder) {
    std::string root = assetsFolder.empty() ? engine::AppPaths::AssetsPath() : assetsFolder;
    TaskTypeManager table;
    try {
        TableFile file;
        engine::FromJson(
            engine::Files::ReadAllText(engine::AppPaths::Combine(root, "ranks/TaskTypes.json")),
            file);
        // Rows are copied only once the whole file has parsed, so a failed read leaves the table
        // empty rather than half filled.
        for (const PropertyRecord& r : file.taskTypeProperties)
            table.taskTypeProperties.push_back({r.name, r.taskType, r.color});
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
    return table;
}
