// FileManagement over engine::Files, with the single-component name rule.
#include "framework/storage/FileManagement.h"

#include <set>
#include <string_view>

#include "engine/io/AppPaths.h"
#include "engine/io/FileNames.h"

namespace {

// Saves, deletes, moves and lists files under the persistent data path, checking every name before
// a path is built from it. A refused name makes saving throw, while deleting, moving and loading
// log a warning and return false. Bulk loading takes two steps in order: FolderForLoading checks
// the names and fills in the path, then ListWithBackups merges the files present with those that
// survive only as a backup.
bool IsFolderName(const std::string& name) {
    return name.empty() || engine::IsPlainFileName(name);
}

}  // namespace

std::string FileManagement::FolderPath(const std::string& folderName) {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), folderName);
}

void FileManagement::SaveAsFile(const std::string& folderName, const std::string& fileName,
                                std::span<const uint8_t> data) {
    if (!IsFolderName(folderName) || !engine::IsPlainFileName(fileName))
        throw engine::IoError("refused to save a file named '" + folderName + "/" + fileName +
                              "': not a plain folder and file name");
    std::string folder = FolderPath(folderName);
    // Runs after the name check, so a refused save creates no folder.
    engine::Files::CreateDirectories(folder);
    engine::BackedUpFile(engine::AppPaths::Combine(folder, fileName)).SaveWithCopy(data);
}

bool FileManagement::DeleteFile(const std::string& folderName, const std::string& fileName) {
    if (!IsFolderName(folderName) || !engine::IsPlainFileName(fileName)) {
        engine::Log::Warning("refused to delete a file named '" + folderName + "/" + fileName +
                             "': not a plain folder and file name");
        return false;
    }
    std::string folder = FolderPath(folderName);
    if (!engine::Files::DirectoryExists(folder)) return false;
    return engine::BackedUpFile(engine::AppPaths::Combine(folder, fileName)).Delete();
}

bool FileManagement::MoveFile(const std::string& fromFolder, const std::string& fromName,
                              const std::string& toFolder, const std::string& toName) {
    if (!IsFolderName(fromFolder) || !engine::IsPlainFileName(fromName) ||
        !IsFolderName(toFolder) || !engine::IsPlainFileName(toName)) {
        engine::Log::Warning("refused to move '" + fromFolder + "/" + fromName + "' to '" +
                             toFolder + "/" + toName + "': not a plain folder and file name");
        return false;
    }
    std::string from = engine::AppPaths::Combine(FolderPath(fromFolder), fromName);
    // Tested before the target folder is made, so a move with no source leaves no new folder
    // behind.
    if (!engine::Files::Exists(from)) return false;
    std::string folder = FolderPath(toFolder);
    engine::Files::CreateDirectories(folder);
    return engine::Files::Move(from, engine::AppPaths::Combine(folder, toName));
}

bool FileManagement::FolderForLoading(const std::string& folderName, const std::string& pattern,
                                      std::string& folder) {
    if (!IsFolderName(folderName) || !engine::IsPlainFileName(pattern)) {
        engine::Log::Warning("refused to load files '" + folderName + "/" + pattern +
                             "': not a plain folder name and pattern");
        return false;
    }
    // Written only once the names pass; after a refusal the caller's string is unchanged. A
    // missing folder still fills it in but returns false.
    folder = FolderPath(folderName);
    return engine::Files::DirectoryExists(folder);
}

// The first pass takes the files themselves, the second adds backups whose file is gone. With
// "*.json" and a.json, a.json.bak and b.json.bak on disk, the first pass gives a.json; the second
// drops a.json.bak because a.json is known and adds b.json.
std::vector<engine::FileInfo> FileManagement::ListWithBackups(const std::string& folder,
                                                              const std::string& pattern) {
    constexpr std::string_view backupEnding = ".bak";
    auto isBackup = [&](std::string_view name) {
        // The strict comparison means a file named just ".bak" is not a backup, since removing the
        // ending would leave no name.
        return name.size() > backupEnding.size() && name.ends_with(backupEnding);
    };
    std::vector<engine::FileInfo> files;
    std::set<std::string, std::less<>> names;
    for (engine::FileInfo& info : engine::Files::List(folder, pattern)) {
        // A broad pattern such as "*" also matches backups and temporary files, so they are
        // dropped here.
        if (isBackup(info.name) || engine::Files::IsTemporaryName(info.name)) continue;
        // Must come before the move below, which may empty info.name.
        names.insert(info.name);
        files.push_back(std::move(info));
    }
    for (engine::FileInfo& info :
         engine::Files::List(folder, pattern + std::string(backupEnding))) {
        std::string name = info.name.substr(0, info.name.size() - backupEnding.size());
        // The isBackup test drops a backup of a backup: x.json.bak.bak shortens to x.json.bak,
        // which is not a file to load.
        if (names.contains(name) || isBackup(name) || !engine::Files::WildcardMatch(pattern, name))
            continue;
        // Built before name is moved from. The path is that of the absent file, not of the backup;
        // the other fields, including the time, stay the backup's.
        info.fullPath = engine::AppPaths::Combine(folder, name);
        info.name = std::move(name);
        files.push_back(std::move(info));
    }
    // Sorting waits for both passes so that entries known only from a backup take their place by
    // time among the rest.
    engine::Files::SortByCreationTime(files);
    return files;
}
