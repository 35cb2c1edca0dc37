// Game file helpers: save, delete and bulk-load files in folders of the persistent data folder.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"

// Folder and file names must each be one plain path component (engine::IsPlainFileName); the
// folder name may also be empty for the persistent data folder itself. A refused name fails
// through the call's own failure path: SaveAsFile throws engine::IoError, DeleteFile returns
// false, LoadAllFromFile returns an empty list.
class FileManagement {
public:
    // Creates the folder (and missing parents) when needed, then replaces the file with `data`
    // atomically, keeping the version it replaces as "<file>.bak" (engine::BackedUpFile; a
    // first save copies itself there). File-system errors reach the caller as engine::IoError.
    static void SaveAsFile(const std::string& folderName, const std::string& fileName,
                           std::span<const uint8_t> data);

    // Deletes the file and its backup. False when the folder or both do not exist (nothing is
    // created); true once deleted. An error while deleting an existing file reaches the caller.
    static bool DeleteFile(const std::string& folderName, const std::string& fileName);

    // Renames a file from one folder to another (creating the target folder when needed), or
    // within one folder; a file already at the target is replaced. False when the source does
    // not exist or a name is refused; file-system errors reach the caller.
    static bool MoveFile(const std::string& fromFolder, const std::string& fromName,
                         const std::string& toFolder, const std::string& toName);

    // Every file of the folder (not its subfolders) whose name matches `pattern` ('*', '?'),
    // oldest creation time first (equal times keep the listing order), each passed through
    // `convert`. A file that is missing, cannot be read, whose conversion throws or gives a value
    // that tests false (a null pointer, an empty optional) is read from its backup instead, and
    // repaired from it; backups and the temporary files of interrupted writes are never listed.
    // When neither version reads, the file's own value is kept, empty ones included, and a file
    // whose conversion throws is logged as an exception and skipped. A missing folder gives an
    // empty list; an error listing the folder itself reaches the caller. `convert` is called as
    // convert(const std::vector<uint8_t>& bytes, const engine::FileInfo&) with the file's name and
    // path (the backup's time where only the backup exists), and its result type is the element
    // type of the list (e.g. std::optional<Record>).
    template <class Convert>
    static auto LoadAllFromFile(const std::string& folderName, const std::string& pattern,
                                Convert&& convert) {
        using T = std::decay_t<
            std::invoke_result_t<Convert&, const std::vector<uint8_t>&, const engine::FileInfo&>>;
        std::vector<T> result;
        std::string folder;
        if (!FolderForLoading(folderName, pattern, folder)) return result;
        for (const engine::FileInfo& info : ListWithBackups(folder, pattern)) {
            // The first version that reads; else the file's own value, when it gave one.
            std::optional<T> value;
            auto read = [&](std::span<const uint8_t> bytes) {
                try {
                    T converted = convert(std::vector<uint8_t>(bytes.begin(), bytes.end()), info);
                    bool reads = true;
                    if constexpr (std::is_constructible_v<bool, const T&>)
                        reads = static_cast<bool>(converted);
                    if (reads || !value) value = std::move(converted);
                    return reads;
                } catch (const std::exception& e) {
                    engine::Log::Exception(e.what());
                } catch (...) {
                    engine::Log::Exception("unknown exception while loading '" + info.fullPath +
                                           "'");
                }
                return false;
            };
            engine::BackedUpFile(info.fullPath).LoadAndRepair(read);
            if (value) result.push_back(std::move(*value));
        }
        return result;
    }

    // The folder's path under the persistent data folder.
    static std::string FolderPath(const std::string& folderName);

private:
    // False (logged when the names are refused) when there is nothing to load.
    static bool FolderForLoading(const std::string& folderName, const std::string& pattern,
                                 std::string& folder);
    // The files matching `pattern`, and where only a backup is left the file it backs up (named
    // as that file, timed as the backup), oldest first.
    static std::vector<engine::FileInfo> ListWithBackups(const std::string& folder,
                                                         const std::string& pattern);
};
