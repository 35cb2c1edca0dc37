// Fuzzes the save record "player.dat": any content loads (a record, the backup, or the
// defaults), upgrades and saves again without a crash. The first byte picks whether the bytes
// are the file or its backup "player.bak" (beside a damaged file).
#include <cstdint>
#include <cstdlib>

#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    if (size == 0) return 0;
    folder.Clear();
    engine::BackedUpFile::ForgetKnownVersionsForTests();
    GameHooks::ResetForTests();
    ResultManager::ClearForTests();
    const bool asBackup = data[0] & 1;
    auto bytes = fuzz::Bytes(data + 1, size - 1);
    if (asBackup) {
        engine::Files::WriteAllText(PropertiesFile::FilePath(), "{damaged");
        engine::Files::WriteAllBytes(PropertiesFile::BackupFilePath(), bytes);
    } else {
        engine::Files::WriteAllBytes(PropertiesFile::FilePath(), bytes);
    }
    Properties defaults;
    defaults.fileVersion = Properties::CurrentFileVersion;
    PropertiesFile::LoadData(defaults);
    if (!Properties::instance) std::abort();
    PropertiesFile::SaveData();
    // What was saved loads back as a record.
    Properties::instance.reset();
    PropertiesFile::LoadData(defaults);
    return 0;
}
