// Fuzzes the result files and the rank file: the first byte picks which one the rest becomes
// (bit 1 puts it in the backup beside a damaged file). Loading never throws; what loaded saves
// and loads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"
#include "game/results/ResultManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    if (size == 0) return 0;
    folder.Clear();
    engine::BackedUpFile::ForgetKnownVersionsForTests();
    ResultManager::ClearForTests();
    const uint8_t mode = data[0];
    auto bytes = fuzz::Bytes(data + 1, size - 1);
    const std::string dir = ResultManager::ResultFolderPath();
    engine::Files::CreateDirectories(dir);
    std::string path = dir + "/" +
                       ((mode & 1) ? std::string(ResultManager::RankValuesFileName)
                                   : std::string(ResultManager::ResultHeader) + "ranked_x" +
                                         ResultManager::ResultExtension);
    if (mode & 2) {
        engine::Files::WriteAllText(path, "{damaged");
        path += ".bak";
    }
    engine::Files::WriteAllBytes(path, bytes);
    ResultManager::LoadData();
    const size_t sets = ResultManager::Database().size();
    const size_t ranks = ResultManager::RankValues().size();
    ResultManager::SaveAllResults();
    ResultManager::SaveRankValues();
    ResultManager::ClearForTests();
    ResultManager::LoadData();
    if (ResultManager::Database().size() != sets || ResultManager::RankValues().size() != ranks)
        std::abort();
    return 0;
}
