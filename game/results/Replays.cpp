// Replays: the recording file, the replay folder, its limit of 50 and renames after a flag.
#include "game/results/Replays.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/DateTime.h"
#include "engine/io/FileNames.h"
#include "engine/io/Files.h"
#include "engine/replay/ReplayTarget.h"
#include "framework/storage/FileManagement.h"
#include "game/startup/Properties.h"

// Keeps one recording in progress at a fixed path and a folder of finished replays whose data
// lives in their file names. RegisterReplay moves the recording into the folder under a name built
// from the run, then ClampReplay trims the folder. No list is held in memory: listings are read
// from disk and files are found through ReplayMetadata::ToString, so a record must still produce
// the name its file has. A changed flag therefore has to be followed by ReplayMetadataUpdated with
// the name from before the change.
std::string Replays::ReplayTempFilePath() {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), REPLAY_FILENAME);
}

std::string Replays::ReplayFolderPath() {
    return FileManagement::FolderPath(REPLAY_FOLDER);
}

void Replays::CreateFolder() {
    engine::Files::CreateDirectories(ReplayFolderPath());
}

std::shared_ptr<engine::ReplayFileTarget> Replays::GetRecordingFileTarget() {
    engine::Files::CreateDirectories(engine::AppPaths::PersistentDataPath());
    auto target = std::make_shared<engine::ReplayFileTarget>(
        ReplayTempFilePath(), engine::ReplayFileAccess::ReadWrite,
        engine::ReplayCompression::Optimal, ChunkFrames);
    target->maxReadBytes = MaxReplayFileBytes;
    return target;
}

std::shared_ptr<engine::ReplayFileTarget> Replays::GetPlaybackFileTarget(
    const ReplayMetadata& metadata) {
    std::optional<std::string> path = GetFileOfReplay(metadata);
    if (!path) return nullptr;
    auto target = std::make_shared<engine::ReplayFileTarget>(
        *path, engine::ReplayFileAccess::Read, engine::ReplayCompression::Optimal, ChunkFrames);
    target->maxReadBytes = MaxReplayFileBytes;
    return target;
}

std::optional<ReplayMetadata> Replays::RegisterReplay(const std::string& taskId, int score,
                                                      float accuracy) {
    if (!engine::Files::Exists(ReplayTempFilePath())) return std::nullopt;
    ReplayMetadata metadata(engine::DateTime::UtcNow(), taskId, score, accuracy);
    // The constructor from values leaves isCorrupted false, so the name is parsed back to apply
    // the checks a later listing will. A score of -5 is refused too: its minus sign splits off an
    // extra part and the name no longer reads back the same.
    if (ReplayMetadata(metadata.ToString()).IsCorrupted()) {
        engine::Log::Error("Replays: task id '" + taskId + "' cannot name a replay file");
        return std::nullopt;
    }
    // Names carry whole seconds: a second replay of the same values within one second must
    // not replace the first.
    while (engine::Files::Exists(
        engine::AppPaths::Combine(ReplayFolderPath(), metadata.ToString())))
        ++metadata.timeCreated;
    if (!MoveToReplay(metadata)) return std::nullopt;
    // Runs after the move so that the new file counts towards the limit. Without its name, the new
    // replay would be the one deleted when all the others are favourites.
    ClampReplay(metadata.ToString());
    return metadata;
}

bool Replays::MoveToReplay(const ReplayMetadata& metadata) {
    return FileManagement::MoveFile("", REPLAY_FILENAME, REPLAY_FOLDER, metadata.ToString());
}

void Replays::ClampReplay(const std::optional<std::string>& keep) {
    std::vector<ReplayMetadata> replays = GetReplayFilesFromNew();
    if (int(replays.size()) <= Properties::REPLAY_MAX) return;
    // Favourites and corrupted names count here although the loop skips them: with 53 files and a
    // limit of 50, three others must go, and the folder stays over the limit when fewer than three
    // qualify.
    int toDelete = int(replays.size()) - Properties::REPLAY_MAX;
    for (auto it = replays.rbegin(); it != replays.rend() && toDelete > 0; ++it) {
        if (it->IsFavorite() || it->IsCorrupted()) continue;
        if (keep && it->ToString() == *keep) continue;
        std::optional<std::string> path = GetFileOfReplay(*it);
        // A file gone since the listing does not lower toDelete.
        if (!path || !engine::Files::Exists(*path)) continue;
        DeleteReplay(*it);
        --toDelete;
    }
}

std::vector<ReplayMetadata> Replays::GetReplayFilesFromNew() {
    std::vector<ReplayMetadata> replays;
    std::string folder = ReplayFolderPath();
    if (!engine::Files::DirectoryExists(folder)) return replays;
    std::vector<engine::FileInfo> files =
        engine::Files::ListByCreationTime(folder, ReplayMetadata::ReplayFileSearchPattern);
    // Newest first; equal creation times (coarse clocks) fall back to the recorded time, then
    // the name, so the order never depends on the directory listing.
    std::vector<std::pair<engine::FileInfo, ReplayMetadata>> entries;
    entries.reserve(files.size());
    for (engine::FileInfo& f : files) {
        // Parsed before f is moved from. Corrupted names stay in the list, so callers have to
        // check for them.
        ReplayMetadata m(f.name);
        entries.emplace_back(std::move(f), std::move(m));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.first.creationTimeNs != b.first.creationTimeNs)
            return a.first.creationTimeNs > b.first.creationTimeNs;
        if (a.second.timeCreated != b.second.timeCreated)
            return a.second.timeCreated > b.second.timeCreated;
        return a.first.name > b.first.name;
    });
    for (auto& e : entries) replays.push_back(std::move(e.second));
    return replays;
}

std::optional<std::string> Replays::GetFileOfReplay(const ReplayMetadata& metadata) {
    if (metadata.IsCorrupted()) return std::nullopt;
    std::string name = metadata.ToString();
    // A record built from values is not marked corrupted whatever its task id, so the name is
    // checked here as well.
    if (!engine::IsPlainFileName(name)) return std::nullopt;
    return engine::AppPaths::Combine(ReplayFolderPath(), name);
}

void Replays::ReplayMetadataUpdated(const std::string& oldName, const ReplayMetadata& metadata) {
    if (metadata.IsCorrupted() || oldName == metadata.ToString()) return;
    FileManagement::MoveFile(REPLAY_FOLDER, oldName, REPLAY_FOLDER, metadata.ToString());
}

void Replays::DeleteReplay(const ReplayMetadata& metadata) {
    if (metadata.IsCorrupted()) return;
    FileManagement::DeleteFile(REPLAY_FOLDER, metadata.ToString());
}

void Replays::DisableAllReplays() {
    for (ReplayMetadata& metadata : GetReplayFilesFromNew()) {
        if (metadata.IsCorrupted()) continue;
        // Taken before the flag changes, as it is the only link to the file: "replay-100-a-5-90"
        // becomes "replay-100-a-5-90-d". A replay already marked old keeps its name and is not
        // moved.
        std::string oldName = metadata.ToString();
        metadata.SetIsOld(true);
        // Caught for each replay, so one failed rename does not stop the rest.
        try {
            ReplayMetadataUpdated(oldName, metadata);
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
    }
}
