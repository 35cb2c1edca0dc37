// TaskDefinitionCollection: definition order and reading the task files.
#include "game/tasks/TaskDefinitionCollection.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/io/JsonSerializer.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskControllerFactory.h"

namespace {

// Builds the ranked task lists from JSON files. LoadFromAssets reads this file for the task file
// names of each genre, and ParseDefinition turns each named file into metadata holding a
// configured controller. A task file that fails is logged and skipped, so the others still load.
// The legacy hook runs last, so it has to be installed before LoadFromAssets is called.
constexpr const char* kCollectionFile = "tasks/TaskDefinitionCollection.json";

// The collection file: task file names per genre, in list order.
struct CollectionFile {
    std::vector<std::string> flicking, tracking, precision, bots;
    AIM_FIELDS(CollectionFile, flicking, tracking, precision, bots)
};

// The fields of a definition besides its controller.
struct DefinitionFields {
    std::string name;
    std::string video;
    // The starting values here and below describe a plain task: unranked, not new and without the
    // full-auto weapon.
    TaskType taskType = TaskType::Unranked;
    bool isNew = false;
    bool fullAutoWeapon = false;
    std::vector<int> borderScore;
    std::string borderScoreText;
    AIM_FIELDS(DefinitionFields, name, video, taskType, isNew, fullAutoWeapon, borderScore,
               borderScoreText)
};

// A task file name is one plain component ending ".json".
bool IsPlainFileName(const std::string& name) {
    // Without separators the name cannot lead out of the "tasks" folder it is joined to. "a.json"
    // passes; "../a.json" and "a.JSON" do not, since the suffix test is case-sensitive.
    return !name.empty() && name.size() <= 200 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
           name != "." && name != ".." && name.ends_with(".json");
}

}  // namespace

std::vector<TaskDefinitionCollection::TaskDefinition> TaskDefinitionCollection::GetAllDefinitions()
    const {
    std::vector<TaskDefinition> out;
    // The genre is not taken from the metadata; it follows from which list the entry sits in and
    // is attached here.
    auto append = [&out](const auto& list, TaskGenre genre) {
        for (const auto& m : list) out.push_back({m, genre});
    };
    append(flicking, TaskGenre::Flicking);
    append(tracking, TaskGenre::Tracking);
    append(precision, TaskGenre::Precision);
    append(bots, TaskGenre::Bots);
    return out;
}

// Keeps one entry per definition, null where there is no metadata, so indexes match
// GetAllDefinitions. With 3 flicking and 2 tracking tasks, index 3 is the first tracking
// controller in both.
std::vector<std::shared_ptr<const TaskControllerBase>> TaskDefinitionCollection::GetAllControllers()
    const {
    std::vector<std::shared_ptr<const TaskControllerBase>> out;
    for (const auto& d : GetAllDefinitions())
        out.push_back(d.metadata ? d.metadata->controller : nullptr);
    return out;
}

// Reads the text in two passes: the plain fields go straight into a struct, while the controller
// needs the JSON tree, because its class is known only once "type" has been read.
std::shared_ptr<const TaskMetaDataOfficialRanked> TaskDefinitionCollection::ParseDefinition(
    const std::string& text) {
    try {
        DefinitionFields fields;
        engine::FromJson(text, fields);
        nlohmann::json root = nlohmann::json::parse(text);
        const nlohmann::json* controllerNode =
            root.contains("controller") ? &root["controller"] : nullptr;
        // The order matters: each test relies on the one before it, and the string test keeps the
        // get below from throwing on a number or null.
        if (!controllerNode || !controllerNode->is_object() || !controllerNode->contains("type") ||
            !(*controllerNode)["type"].is_string()) {
            engine::Log::Error("TaskDefinitionCollection: task \"" + fields.name +
                               "\" has no controller type");
            return nullptr;
        }
        std::string type = (*controllerNode)["type"].get<std::string>();
        auto controller = TaskControllerFactory::Create(type);
        if (!controller) {
            engine::Log::Error("TaskDefinitionCollection: task \"" + fields.name +
                               "\" names unknown controller " + type);
            return nullptr;
        }
        // The node points into `root`, which must stay alive during this call. The fields are read
        // now, while the controller can still be changed; afterwards it is handed out as const.
        controller->ReadAsset(engine::JsonNode(controllerNode));

        auto meta = std::make_shared<TaskMetaDataOfficialRanked>();
        meta->name = fields.name;
        meta->controller = std::move(controller);
        meta->video = fields.video;
        meta->taskType = fields.taskType;
        meta->isNew = fields.isNew;
        meta->fullAutoWeapon = fields.fullAutoWeapon;
        meta->borderScore = fields.borderScore;
        meta->borderScoreText = fields.borderScoreText;
        return meta;
    } catch (const std::exception& e) {
        // Malformed JSON or a throwing field read ends here as null, so the caller needs no try
        // block of its own.
        engine::Log::Exception(e.what());
        return nullptr;
    }
}

TaskDefinitionCollection TaskDefinitionCollection::LoadFromAssets(const std::string& assetsFolder) {
    std::string root = assetsFolder.empty() ? engine::AppPaths::AssetsPath() : assetsFolder;
    TaskDefinitionCollection collection;
    CollectionFile files;
    try {
        engine::FromJson(
            engine::Files::ReadAllText(engine::AppPaths::Combine(root, kCollectionFile)), files);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        // Without the collection file there are no names to follow, so the result is empty and the
        // legacy hook is not called either.
        return collection;
    }
    // Keeps the file order and leaves no gap for a failure: if b.json of a.json, b.json, c.json is
    // bad, the list holds a then c.
    auto load = [&root](const std::vector<std::string>& names, auto& into) {
        for (const std::string& file : names) {
            if (!IsPlainFileName(file)) {
                engine::Log::Error("TaskDefinitionCollection: bad task file name \"" + file + "\"");
                continue;
            }
            std::string text;
            try {
                text = engine::Files::ReadAllText(engine::AppPaths::Combine(root, "tasks", file));
            } catch (const std::exception& e) {
                engine::Log::Exception(e.what());
                continue;
            }
            if (auto meta = ParseDefinition(text)) into.push_back(std::move(meta));
        }
    };
    load(files.flicking, collection.flicking);
    load(files.tracking, collection.tracking);
    load(files.precision, collection.precision);
    load(files.bots, collection.bots);
    // Passes the resolved `root` rather than the argument, which may be empty. The test is needed
    // because calling an empty std::function throws.
    if (LoadLegacyTasks) collection.legacyTasks = LoadLegacyTasks(root);
    return collection;
}

std::function<std::vector<std::shared_ptr<const LegacyTaskDefinition>>(const std::string&)>
    TaskDefinitionCollection::LoadLegacyTasks;
