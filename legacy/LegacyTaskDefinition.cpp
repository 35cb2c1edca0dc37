// LegacyTaskDefinition: legacy task ids paired with their modes, read from the editor data.
#include "legacy/LegacyTaskDefinition.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/io/JsonSerializer.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "legacy/GameModeFactory.h"

namespace {

// Turns the definitions JSON into shared read-only definitions and answers lookups on them.
// LoadFromAssets reads the text, and Parse builds a definition with its own configured mode for
// each usable entry. Install connects this to the rest of the game by setting one hook for loading
// and one for descriptors. Find and FindByMode search the list in GameList's database, not the
// file, so they see only what was put there.
constexpr const char* kDefinitionsFile = "legacy/LegacyTaskDefinitions.json";

}  // namespace

std::shared_ptr<const GameParameters> LegacyTaskDefinition::GetGameParameters() const {
    const GameMode* mode = taskTemplate.Get();
    if (!mode) return nullptr;
    // Every call makes a new descriptor, so one that was handed out earlier is not changed by a
    // later call.
    return std::make_shared<const GameParameters>(mode->GetGameParameters());
}

void LegacyTaskDefinition::SetTaskTemplate(engine::GameObject* templateObject) {
    taskTemplate = templateObject ? templateObject->GetComponent<GameMode>() : nullptr;
    // Released only after taskTemplate has moved on, so that reference is not left pointing at a
    // mode destroyed here. From now on the definition does not own its template.
    ownedTemplate.reset();
}

std::vector<std::shared_ptr<const LegacyTaskDefinition>> LegacyTaskDefinition::Parse(
    std::string_view text) {
    std::vector<std::shared_ptr<const LegacyTaskDefinition>> out;
    // The callback captures nothing, so the output list reaches it through the void pointer.
    struct Context {
        std::vector<std::shared_ptr<const LegacyTaskDefinition>>* out;
    } context{&out};
    try {
        engine::json_detail::ParseAndRead(
            text, &context, [](const engine::JsonNode& root, void* ctx) {
                auto& defs = *static_cast<Context*>(ctx)->out;
                engine::JsonNode list = root.Find("definitions");
                for (size_t i = 0; i < list.Size(); ++i) {
                    engine::JsonNode entry = list.At(i);
                    std::string id, modeName;
                    entry.Find("taskId").GetString(id);
                    entry.Find("mode").GetString(modeName);
                    std::unique_ptr<GameMode> mode = GameModeFactory::Create(modeName);
                    // A bad entry is skipped without ending the load. If entry 1 of three is bad,
                    // the result holds entries 0 and 2, so positions in the result can differ from
                    // the logged index.
                    if (id.empty() || !mode) {
                        engine::Log::Error("LegacyTaskDefinition: entry " + std::to_string(i) +
                                           " has no task id or names no mode (\"" + modeName +
                                           "\")");
                        continue;
                    }
                    // Fields are optional: without an object here the mode keeps its class
                    // defaults.
                    if (engine::JsonNode fields = entry.Find("fields"); fields.IsObject())
                        mode->ReadFields(fields);
                    auto def = std::make_shared<LegacyTaskDefinition>();
                    def->taskId = id;
                    def->ownedTemplate = std::move(mode);
                    // Read from ownedTemplate because the move has already emptied the local
                    // pointer.
                    def->taskTemplate = def->ownedTemplate.get();
                    defs.push_back(std::move(def));
                }
                return root.IsObject();
            });
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        // Entries added before the exception are dropped too, so a failed parse never returns a
        // partial list.
        out.clear();
    }
    return out;
}

std::vector<std::shared_ptr<const LegacyTaskDefinition>> LegacyTaskDefinition::LoadFromAssets(
    const std::string& assetsFolder) {
    std::string root = assetsFolder.empty() ? engine::AppPaths::AssetsPath() : assetsFolder;
    std::string text;
    try {
        text = engine::Files::ReadAllText(engine::AppPaths::Combine(root, kDefinitionsFile));
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return {};
    }
    return Parse(text);
}

const LegacyTaskDefinition* LegacyTaskDefinition::Find(std::string_view legacyTaskId) {
    for (const auto& def : GameList::TaskControllerDatabase().legacyTasks)
        if (def && def->taskId == legacyTaskId) return def.get();
    return nullptr;
}

const LegacyTaskDefinition* LegacyTaskDefinition::FindByMode(std::string_view modeName) {
    for (const auto& def : GameList::TaskControllerDatabase().legacyTasks)
        if (def && def->taskTemplate && modeName == def->taskTemplate->ModeName()) return def.get();
    return nullptr;
}

void LegacyTaskDefinition::Install() {
    TaskDefinitionCollection::LoadLegacyTasks = [](const std::string& assetsFolder) {
        return LoadFromAssets(assetsFolder);
    };
    GameList::GetLegacyTaskParameters =
        [](std::string_view legacyTaskId) -> std::shared_ptr<const GameParameters> {
        const LegacyTaskDefinition* def = Find(legacyTaskId);
        return def ? def->GetGameParameters() : nullptr;
    };
}
