// OldCustomTaskMigration: old records of the save converted once, whatever re-runs.
#include "content/customtasks/OldCustomTaskMigration.h"

#include <exception>
#include <optional>

#include "content/customtasks/CustomTask.h"
#include "content/customtasks/CustomTaskRecords.h"
#include "engine/core/Log.h"
#include "game/startup/GameHooks.h"
#include "game/startup/StoredJson.h"
#include "game/tasks/GameList.h"

namespace {

std::optional<CustomTask> Read(const StoredJson& stored) {
    try {
        return engine::FromJson<CustomTask>(stored.text);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return std::nullopt;
    }
}

}  // namespace

std::shared_ptr<TaskOfficialCustom> OldCustomTaskMigration::Convert(const StoredJson& stored) {
    std::optional<CustomTask> old = Read(stored);
    if (!old) return nullptr;
    // The save record is not rewritten until the whole upgrade is done, so an id drawn at
    // random here would differ at a re-run; one made from the stored text does not.
    if (old->taskId.empty()) old->taskId = CustomTaskRecords::GetSHA256(stored.text);
    std::string newId = std::string(GameList::TaskIdHeaderCustomOfficial) + old->taskId;
    if (auto existing = GameList::GetCustomTask(newId)) return existing;
    auto record = CustomTaskRecords::ConvertFromOldDefinition(*old);
    if (!record) {
        engine::Log::Warning("old custom task \"" + old->taskName + "\" of mode \"" +
                             old->gameName + "\" could not be converted");
        return nullptr;
    }
    return GameList::AddCustomTask(record);
}

int OldCustomTaskMigration::ResultCount(const StoredJson& stored) {
    std::optional<CustomTask> old = Read(stored);
    return old ? int(old->results.size()) : 0;
}

void OldCustomTaskMigration::Install() {
    GameHooks::Get().convertOldCustomTask = [](const StoredJson& t) { Convert(t); };
    GameHooks::Get().oldCustomTaskResultCount = [](const StoredJson& t) { return ResultCount(t); };
}
