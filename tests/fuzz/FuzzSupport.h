// Shared set-up for the libFuzzer targets: a quiet log and a private temporary data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"

namespace fuzz {

// The input as text or bytes.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) {
    return {data, size};
}

// One temporary folder per process, made on first use and removed at exit. The app's persistent
// and internal folders point into it, so a target never writes anywhere else.
class TempFolder {
public:
    static TempFolder& Get() {
        static TempFolder folder;
        return folder;
    }
    const std::string& Root() const { return root; }
    std::string Data() const { return root + "/data"; }
    // Empties the data folders, so that every input starts from the same state.
    void Clear() const {
        std::error_code ec;
        std::filesystem::remove_all(root + "/data", ec);
        std::filesystem::remove_all(root + "/internal", ec);
        std::filesystem::create_directories(root + "/data", ec);
        std::filesystem::create_directories(root + "/internal", ec);
    }

private:
    TempFolder() {
        // Memory-backed where there is one: every atomic write flushes to disk.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string templ = (base / "aimfuzz-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        root = templ;
        engine::AppPaths::SetPersistentDataPath(root + "/data");
        engine::AppPaths::SetInternalFilesPath(root + "/internal");
        Clear();
        engine::Log::SetEnabled(false);
        // Runs after this object is destroyed: it reads its own copy of the path, never freed.
        static const std::string* removeAtExit = new std::string(root);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*removeAtExit, ec);
        });
    }
    std::string root;
};

// Turns the log off once; for targets that need no folder.
inline void QuietLog() {
    static bool done = (engine::Log::SetEnabled(false), true);
    (void)done;
}

}  // namespace fuzz
