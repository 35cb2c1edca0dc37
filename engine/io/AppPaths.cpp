// Persistent data, internal files and assets folders, with test overrides.
#include "engine/io/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifndef AIM_SOURCE_DIR
// Resolves the app's persistent, internal and assets folders, each from an override if one is set
// and otherwise from the environment or a built-in default. The overrides sit in one mutex-guarded
// object, copied out under the lock before any folder is created. Reading the persistent or
// internal path also creates that folder; reading the assets path does not.
#define AIM_SOURCE_DIR "."
#endif

namespace engine {
namespace {

constexpr const char* kAppFolderName = "aimtrainer";

struct PathOverrides {
    std::mutex mutex;
    std::string persistent;
    std::string internal;
    std::string assets;
};

PathOverrides& Overrides() {
    static PathOverrides overrides;
    return overrides;
}

// A relative XDG_DATA_HOME is ignored. With HOME unset or empty the result is
// /tmp/.local/share/aimtrainer.
std::string DefaultPersistentPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && xdg[0] == '/') return AppPaths::Combine(xdg, kAppFolderName);
    const char* home = std::getenv("HOME");
    std::string base = (home && *home) ? home : "/tmp";
    return AppPaths::Combine(AppPaths::Combine(base, ".local/share"), kAppFolderName);
}

// Leaves a lone "/" intact. InternalFilesPath needs this: the filename of "/tmp/data/" would be
// empty.
std::string StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void EnsureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);  // Writers report their own failures later.
}

}  // namespace

std::string AppPaths::PersistentDataPath() {
    std::string path;
    {
        // The lock ends with this block, before the file system is touched.
        std::lock_guard lock(Overrides().mutex);
        path = Overrides().persistent;
    }
    if (path.empty()) path = DefaultPersistentPath();
    EnsureFolder(path);
    return path;
}

void AppPaths::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(Overrides().mutex);
    Overrides().persistent = StripTrailingSlashes(std::move(path));
}

std::string AppPaths::InternalFilesPath() {
    std::string path;
    {
        std::lock_guard lock(Overrides().mutex);
        path = Overrides().internal;
    }
    if (path.empty()) {
        // Must run after the lock is released, since PersistentDataPath takes the same
        // non-recursive mutex. An override of "/tmp/data" yields "/tmp/data-files".
        std::filesystem::path persistent(PersistentDataPath());
        path = (persistent.parent_path() / (persistent.filename().string() + "-files")).string();
    }
    EnsureFolder(path);
    return path;
}

void AppPaths::SetInternalFilesPath(std::string path) {
    std::lock_guard lock(Overrides().mutex);
    Overrides().internal = StripTrailingSlashes(std::move(path));
}

std::string AppPaths::AssetsPath() {
    {
        std::lock_guard lock(Overrides().mutex);
        // The returned string is copied while the lock is still held.
        if (!Overrides().assets.empty()) return Overrides().assets;
    }
    const char* env = std::getenv("AIM_ASSETS_DIR");
    if (env && *env) return StripTrailingSlashes(env);
    return Combine(AIM_SOURCE_DIR, "assets");
}

void AppPaths::SetAssetsPath(std::string path) {
    std::lock_guard lock(Overrides().mutex);
    Overrides().assets = StripTrailingSlashes(std::move(path));
}

void AppPaths::ResetOverrides() {
    std::lock_guard lock(Overrides().mutex);
    Overrides().persistent.clear();
    Overrides().internal.clear();
    Overrides().assets.clear();
}

// Adds a slash only where `a` lacks one: "a" or "a/" with "b" gives "a/b". Doubled slashes within
// the parts are kept.
std::string AppPaths::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    if (b.front() == '/') return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

}  // namespace engine
