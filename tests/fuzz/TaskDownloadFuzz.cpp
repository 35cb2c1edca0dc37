// Fuzzes the task-download reader: downloaded bytes (first byte: type tag and whether the rest
// is raw file bytes or JSON text compressed here) become a cached task or a failure code, and
// the same bytes as a ".ooc" cache file. A task made has a well-formed "ooc_" id and its only
// file in "taskCache"; a failure leaves no file at all.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/online/TaskDownloader.h"
#include "content/online/TaskMetaDataOnlineOfficialCustom.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "engine/io/FileNames.h"
#include "framework/storage/CompressedSerializer.h"
#include "game/tasks/TaskControllerBase.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Backups ("*.bak") beside the files are not counted.
int FilesUnder(const std::string& root, std::string& only) {
    int count = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(root, ec))
        if (e.is_regular_file() && e.path().extension() != ".bak") {
            ++count;
            only = std::filesystem::relative(e.path(), root).string();
        }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    folder.Clear();
    if (size == 0) return 0;
    static const char* types[] = {"TaskOfficialCustom", "TaskOfficialCustom", "Playlist",
                                  "TaskEditorCustom"};
    const char* type = types[data[0] & 3];
    const bool jsonForm = data[0] & 4;
    ++data;
    --size;
    std::vector<uint8_t> bytes = jsonForm ? CompressedSerializer::Compress(fuzz::Text(data, size))
                                          : std::vector<uint8_t>(data, data + size);
    engine::backend::CatalogItem item;
    item.Id = "fuzz-item";
    item.Title["NEUTRAL"] = "Fuzz";

    int code = 0;
    auto task = TaskDownloader::PrepareTask(bytes, std::string(type), item, code);
    std::string only;
    int files = FilesUnder(folder.Data(), only);
    if (task) {
        if (code != 0 || task->TaskId() != "ooc_fuzz-item") std::abort();
        if (files != 1 || only != "taskCache/ooc_fuzz-item.ooc") std::abort();
        task->TaskName();
        task->Description();
        task->GetTaskController();
    } else if (files != 0 || (code != 100 && code != 101 && code != 901)) {
        std::abort();
    }

    // The same bytes read as a cache file.
    if (auto cached = TaskMetaDataOnlineOfficialCustom::FromFileBytes(bytes)) {
        if (!engine::IsOnlineTaskId(cached->TaskId())) std::abort();
        if (!engine::IsPlainFileName(cached->FileName())) std::abort();
        TaskOnlineOfficialCustom(cached).UploadDate();
    }
    return 0;
}
