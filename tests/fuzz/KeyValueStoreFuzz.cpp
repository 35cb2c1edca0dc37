// Fuzzes the engine's key-value store file "prefs.json": any content loads (a damaged file
// starts the store empty), and the store then saves and reads back what it holds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    folder.Clear();
    engine::Files::WriteAllBytes(folder.Data() + "/" + engine::KeyValueStore::kFileName,
                                 fuzz::Bytes(data, size));
    using engine::KeyValueStore;
    KeyValueStore::ResetForTests();
    const std::string text = KeyValueStore::GetString("name");
    const int number = KeyValueStore::GetInt("count");
    KeyValueStore::SetFloat("fuzz.touched", 1.0f);
    KeyValueStore::Save();
    KeyValueStore::ResetForTests();
    if (KeyValueStore::GetString("name") != text || KeyValueStore::GetInt("count") != number)
        std::abort();
    return 0;
}
