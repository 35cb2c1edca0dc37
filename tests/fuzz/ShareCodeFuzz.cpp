// Fuzzes the share-code reader (both forms, as the import panel reads them): a record that is
// read has a custom-task id and a plain original id, and its current code reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/customtasks/CustomTask.h"
#include "content/customtasks/CustomTaskRecords.h"
#include "engine/io/FileNames.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "legacy/LegacyTaskDefinition.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The packaged ranked tasks and legacy descriptors, so that old codes reach the conversion;
    // its results (none from a code) go to the private folder.
    static const bool ready = [] {
        fuzz::TempFolder::Get();
        LegacyTaskDefinition::Install();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        return true;
    }();
    (void)ready;
    std::string_view text = fuzz::Text(data, size);
    // The old binary reader on its own, with its write side.
    if (auto old = CustomTask::ImportFromCode(text)) {
        auto again = CustomTask::ImportFromCode(old->ToShareableString());
        if (!again || again->gameName != old->gameName ||
            again->varFloat.size() != old->varFloat.size() ||
            again->varVector.size() != old->varVector.size())
            std::abort();
    }
    auto record = CustomTaskRecords::DeserializeFromVersionedString(text);
    if (!record) return 0;
    if (!GameList::IsWellFormedCustomTaskId(record->TaskId())) std::abort();
    if (!engine::IsPlainFileName(record->OriginalTaskId())) std::abort();
    if (!engine::IsPlainFileName(CustomTaskRecords::FileName(*record))) std::abort();
    record->ParameterBytes();
    auto back = CustomTaskRecords::Deserialize(CustomTaskRecords::SerializeToString(*record));
    if (!back || back->TaskId() != record->TaskId() || back->TaskName() != record->TaskName() ||
        back->Description() != record->Description() || back->Parameters() != record->Parameters())
        std::abort();
    return 0;
}
