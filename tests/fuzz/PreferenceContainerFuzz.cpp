// Fuzzes the preference container "xplayerprefs.sav" and its Base64 backup in the key-value
// store. The first byte picks what the rest becomes: bit 0 wraps it in a container whose magics
// and checksum hold (so the JSON payload is reached), bit 1 makes it the backup instead of the
// file. Loading never throws and leaves a usable store.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Base64.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "framework/CRC32.h"
#include "framework/XPlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

using com::brisel::rivenmarks::CRC32;
using com::brisel::rivenmarks::XPlayerPrefsSaveModel;

namespace {

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    auto rest = fuzz::Bytes(data + 1, size - 1);
    std::vector<uint8_t> bytes;
    if (mode & 1) {
        for (char c : std::string("SAVEDATA")) bytes.push_back(uint8_t(c));
        PutInt32(bytes, CRC32::GetCrc32(rest));
        PutInt32(bytes, int32_t(rest.size()));
    }
    bytes.insert(bytes.end(), rest.begin(), rest.end());

    folder.Clear();
    engine::KeyValueStore::ResetForTests();
    const std::string name = "xplayerprefs.sav";
    if (mode & 2) {
        engine::Files::WriteAllText(folder.Data() + "/" + name, "damaged");
        engine::KeyValueStore::SetString(name + XPlayerPrefsSaveModel::BK_SUFFIX,
                                         engine::Base64::Encode(bytes));
    } else {
        engine::Files::WriteAllBytes(folder.Data() + "/" + name, bytes);
    }
    XPlayerPrefsSaveModel model;
    model.LoadFromData(folder.Data(), name);
    model.GetString("key", "");
    model.GetVector3("key", {});
    model.SetInt("key", 1);
    return 0;
}
