// Fuzzes the online cache "online.dat": any content loads (the file, its backup or nothing),
// and the cache then saves and loads back the same record.
#include <cstdint>
#include <cstdlib>

#include "content/online/OnlineCacheManager.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    folder.Clear();
    engine::BackedUpFile::ForgetKnownVersionsForTests();
    engine::Files::WriteAllBytes(OnlineCacheManager::FilePath(), fuzz::Bytes(data, size));
    OnlineCacheManager::ResetForTests();
    OnlineCacheManager::Initialize();
    OnlineCacheManager::IsTaskFavorite("x");
    OnlineCacheManager::GetFavoriteTaskOnlineIds();
    OnlineCacheManager::OnSubmitRating("fuzz", 3);
    OnlineCacheManager::ResetForTests();
    OnlineCacheManager::Initialize();
    if (OnlineCacheManager::GetSubmittedRating("fuzz") != 3) std::abort();
    return 0;
}
