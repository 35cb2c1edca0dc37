// Test fixture helper: a fresh temporary folder used as the app's persistent and internal folders.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/AppPaths.h"
#include "engine/io/KeyValueStore.h"

namespace engine::testing {

// Owns a uniquely named folder, points the AppPaths overrides into it and removes it at the end of
// its life. The store is reset after the paths change, so it holds nothing from an earlier folder.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "aimio-XXXXXX").string();
        root = mkdtemp(templ.data());
        AppPaths::SetPersistentDataPath(root + "/data");
        AppPaths::SetInternalFilesPath(root + "/internal");
        KeyValueStore::ResetForTests();
    }
    ~TempDataFolder() {
        KeyValueStore::ResetForTests();
        AppPaths::ResetOverrides();
        // With an error code, remove_all reports file errors without throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string Root() const { return root; }
    std::string Data() const { return AppPaths::PersistentDataPath(); }

private:
    std::string root;
};

}  // namespace engine::testing
