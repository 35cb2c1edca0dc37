// CustomTaskProfile: the files the editor would have written, made without a running game.
#include "bench/startup/CustomTaskProfile.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "content/customtasks/CustomTaskRecords.h"
#include "framework/storage/CompressedSerializer.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskDefinitionCollection.h"

namespace startup_bench {

// Collects name and parameter blob pairs from the task definitions, then writes one compressed
// record per file. With no usable definition it returns false before touching the disk.
bool WriteCustomTasks(const std::string& dataPath, int count) {
    TaskDefinitionCollection collection = TaskDefinitionCollection::LoadFromAssets();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> bases;
    // Definitions without metadata or a controller are skipped, since the blob is serialised from
    // the controller's parameters.
    for (const auto& definition : collection.GetAllDefinitions())
        if (definition.metadata && definition.metadata->controller)
            bases.emplace_back(
                definition.metadata->name,
                definition.metadata->controller->GetGameParameters().SerializeParameters());
    if (bases.empty()) return false;
    const std::filesystem::path folder =
        std::filesystem::path(dataPath) / CustomTaskRecords::FolderOfficialCustom;
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        // Goes round the bases in turn: with 3 bases, i = 3 uses the first again, under the name
        // "Custom 4".
        const auto& [base, blob] = bases[size_t(i) % bases.size()];
        auto record = CustomTaskRecords::Create("Custom " + std::to_string(i + 1),
                                                "Made for the start-up benchmark.", base, blob);
        std::vector<uint8_t> bytes = CompressedSerializer::Serialize(*record);
        std::ofstream out(folder / CustomTaskRecords::FileName(*record), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The stream state covers a failed open as well as a failed write. Files written earlier
        // stay in the folder.
        if (!out) return false;
    }
    return true;
}

}  // namespace startup_bench
