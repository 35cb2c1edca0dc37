// Fuzzes the ".oct" reader: the first byte picks raw file bytes or JSON text (compressed here as
// the game writes it), and whether the bytes are also placed in the folder and loaded as at
// start-up, beside a good file that must still load.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/customtasks/CustomTaskRecords.h"
#include "engine/io/FileNames.h"
#include "framework/storage/CompressedSerializer.h"
#include "game/tasks/GameList.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    if (size == 0) return 0;
    const bool jsonForm = data[0] & 1;
    // One input in eight also goes through the folder: listing and reading files is slower
    // than the reader itself.
    const bool placeInFolder = (data[0] & 14) == 14;
    ++data;
    --size;
    std::vector<uint8_t> bytes = jsonForm ? CompressedSerializer::Compress(fuzz::Text(data, size))
                                          : std::vector<uint8_t>(data, data + size);
    auto record = CustomTaskRecords::Deserialize(std::span<const uint8_t>(bytes));
    if (record) {
        if (!GameList::IsWellFormedCustomTaskId(record->TaskId())) std::abort();
        if (!engine::IsPlainFileName(record->OriginalTaskId())) std::abort();
        record->ParameterBytes();
    }
    if (!placeInFolder) return 0;

    // The good file is written once; the fuzzed one is removed after each input (and the good
    // one put back when the fuzzed record took its name).
    static const CustomTaskRecords::RecordPtr good = [&] {
        folder.Clear();
        auto record = CustomTaskRecords::Create("good", "", "Reflex", {}, std::string(64, 'A'));
        CustomTaskRecords::SaveAsFile(*record);
        return record;
    }();
    const std::string dir = folder.Data() + "/" + CustomTaskRecords::FolderOfficialCustom + "/";
    const std::string name = record ? CustomTaskRecords::FileName(*record) : "fuzzed.oct";
    const bool replacesGood = name == CustomTaskRecords::FileName(*good);
    std::ofstream(dir + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    auto loaded = CustomTaskRecords::LoadAllFromFile();
    bool sawGood = false;
    for (const auto& r : loaded) {
        if (!r || !GameList::IsWellFormedCustomTaskId(r->TaskId())) std::abort();
        sawGood |= r->TaskId() == good->TaskId();
    }
    if (!sawGood && !replacesGood) std::abort();
    std::error_code ec;
    std::filesystem::remove(dir + name, ec);
    if (replacesGood) CustomTaskRecords::SaveAsFile(*good);
    return 0;
}
