// The downloaded custom-task record and its ".ooc" cache file.
#include "content/online/TaskMetaDataOnlineOfficialCustom.h"

#include "content/online/CatalogItemExtension.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/FileNames.h"
#include "engine/io/IoError.h"
#include "framework/storage/CompressedSerializer.h"
#include "framework/storage/FileManagement.h"

// Holds a downloaded custom task as a catalogue item plus the uploader's record, and moves the
// pair to and from a compressed file. The item exists twice: as the object used at run time and as
// JSON text, the only form that is serialised. SaveAsFile renews the text from the object, and
// FromFileBytes rebuilds the object from the text. The item's id also gives the task id and the
// file name, so it is checked before a file is written or deleted and when one is read.
TaskMetaDataOnlineOfficialCustom::TaskMetaDataOnlineOfficialCustom(
    engine::backend::CatalogItem catalogItem, TaskMetaDataOfficialCustom downloadedMetaData)
    : customMetaData(std::move(downloadedMetaData)), cachedProfile(std::move(catalogItem)) {}

std::string TaskMetaDataOnlineOfficialCustom::TaskName() const {
    return CatalogItemExtension::GetName(cachedProfile);
}

std::string TaskMetaDataOnlineOfficialCustom::FileName() const {
    // An item with id "abc" has the task id "ooc_abc" and the file "ooc_abc.ooc".
    return TaskId() + "." + ExtensionOnlineOfficial;
}

std::string TaskMetaDataOnlineOfficialCustom::FilePath() const {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), FolderOnlineTask,
                                     FileName());
}

void TaskMetaDataOnlineOfficialCustom::SaveAsFile() {
    // Checked before anything is written, because the id becomes part of the path.
    if (!engine::IsOnlineTaskId(TaskId()))
        throw engine::IoError("not a downloaded-task id: '" + TaskId() + "'");
    // Must come before Serialize: the item object is not among the serialised fields, so without
    // this the file would hold an old or empty item.
    cachedProfileJson = cachedProfile.ToJson().dump();
    FileManagement::SaveAsFile(FolderOnlineTask, FileName(),
                               CompressedSerializer::Serialize(*this));
}

std::shared_ptr<TaskMetaDataOnlineOfficialCustom> TaskMetaDataOnlineOfficialCustom::FromFileBytes(
    std::span<const uint8_t> bytes) {
    auto record = std::make_shared<TaskMetaDataOnlineOfficialCustom>();
    if (!CompressedSerializer::DeserializeInto(bytes, *record)) return nullptr;
    const std::string& text = record->cachedProfileJson;
    auto json = engine::ParseJsonBounded<engine::backend::Json>(text);
    // A discarded value means the text did not parse; valid JSON that is not an object, such as an
    // array, is refused as well.
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("Cached catalogue item is not a JSON object");
        return nullptr;
    }
    record->cachedProfile = engine::backend::CatalogItem::FromJson(json);
    // Both halves must be usable. The id is checked here because the file name and the registered
    // task id are built from it.
    if (!engine::IsBackendId(record->cachedProfile.Id) ||
        !IsUsableCustomRecord(record->customMetaData)) {
        engine::Log::Error("Cached downloaded task has no usable item id or task record");
        return nullptr;
    }
    return record;
}

std::vector<std::shared_ptr<TaskMetaDataOnlineOfficialCustom>>
TaskMetaDataOnlineOfficialCustom::LoadAllFromFile() {
    auto loaded = FileManagement::LoadAllFromFile(
        FolderOnlineTask, std::string("*.") + ExtensionOnlineOfficial,
        [](const std::vector<uint8_t>& bytes, const engine::FileInfo& info) {
            auto record = FromFileBytes(bytes);
            // A file renamed by hand would register under an id other than its name.
            if (record && record->FileName() != info.name) {
                // A file named "ooc_xyz.ooc" that holds item "abc" ends here, since its record
                // gives "ooc_abc.ooc". It is left out of the result but stays on disk.
                engine::Log::Error("Cached downloaded task '" + info.name + "' holds another item");
                return std::shared_ptr<TaskMetaDataOnlineOfficialCustom>();
            }
            if (!record) engine::Log::Error("Skipped unreadable cache file '" + info.name + "'");
            return record;
        });
    std::vector<std::shared_ptr<TaskMetaDataOnlineOfficialCustom>> records;
    // Skipped files can leave null entries; dropping them here means callers get only real
    // records, still in load order.
    for (auto& record : loaded)
        if (record) records.push_back(std::move(record));
    return records;
}

void TaskMetaDataOnlineOfficialCustom::DeleteFile() const {
    // With a malformed id this does nothing, whereas SaveAsFile throws.
    if (engine::IsOnlineTaskId(TaskId())) FileManagement::DeleteFile(FolderOnlineTask, FileName());
}

void TaskMetaDataOnlineOfficialCustom::UpdateCatalogProfile(
    const std::optional<engine::backend::CatalogItem>& catalogItem) {
    if (!catalogItem) return;
    cachedProfile = *catalogItem;
    // The file name comes from the new item, so it should carry the same id; another id would
    // write a second file and leave the old one. If the save throws, the item in memory has
    // already been replaced.
    SaveAsFile();
}

std::optional<TaskMetaDataOfficialCustom> TaskMetaDataOnlineOfficialCustom::ReadCustomRecord(
    std::span<const uint8_t> bytes) {
    // Bytes that cannot be deserialised give an empty result at once; a record that can be read
    // must still pass the same check that FromFileBytes applies to cached files.
    auto record = CompressedSerializer::Deserialize<TaskMetaDataOfficialCustom>(bytes);
    if (!record) return std::nullopt;
    if (!IsUsableCustomRecord(*record)) {
        engine::Log::Error("The task record lacks a base task or a well-formed task id");
        return std::nullopt;
    }
    return record;
}

bool TaskMetaDataOnlineOfficialCustom::IsUsableCustomRecord(
    const TaskMetaDataOfficialCustom& record) {
    // The uploader's own id must have the local form, not the "ooc_" form of a download, and the
    // base task's id must be a plain file name.
    return engine::IsLocalTaskId(record.TaskId()) &&
           engine::IsPlainFileName(record.OriginalTaskId());
}
