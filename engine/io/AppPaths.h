// Where the app keeps its files: persistent data, internal files, packaged assets.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AppPaths {
public:
    // The persistent data folder: $XDG_DATA_HOME/aimtrainer, else ~/.local/share/aimtrainer.
    // The folder is created when it is read and does not exist yet (best effort).
    static std::string PersistentDataPath();
    // Empty restores the default. Tests point this at a temporary folder.
    static void SetPersistentDataPath(std::string path);

    // The internal files folder: a sibling of the persistent data folder named
    // "<persistent folder name>-files", unless set. Created when read, like the persistent one.
    static std::string InternalFilesPath();
    static void SetInternalFilesPath(std::string path);

    // The packaged assets folder: the setter's value, else $AIM_ASSETS_DIR, else the source
    // tree's assets/ folder.
    static std::string AssetsPath();
    static void SetAssetsPath(std::string path);

    // Drops every override set above.
    static void ResetOverrides();

    // Joins two path parts with one '/'. An absolute `b` replaces `a`, as the platform's
    // path-combining rule does; an empty part yields the other.
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string Combine(std::string_view a, std::string_view b, std::string_view c) {
        return Combine(Combine(a, b), c);
    }
};

}  // namespace engine
