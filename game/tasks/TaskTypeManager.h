// TaskTypeManager: display name and colour of each rank category.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/tasks/TaskType.h"

class TaskTypeManager {
public:
    struct Property {
        std::string name;  // localisation entry
        TaskType taskType = TaskType::Unranked;
        engine::Color color;
    };

    std::vector<Property> taskTypeProperties;

    // The first property of `type`; the last one when none matches (a neutral white entry when
    // the table is empty).
    const Property& GetRankTypeProperty(TaskType type) const;

    // Reads "ranks/TaskTypes.json" under `assetsFolder` (the packaged assets when empty);
    // empty when it cannot be read (logged).
    static TaskTypeManager LoadFromAssets(const std::string& assetsFolder = "");

    // The table handed over at start-up; null before.
    static TaskTypeManager* instance;
};
