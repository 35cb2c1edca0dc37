// Replays: where replays are recorded and stored, and the operations on the stored set.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/results/ReplayMetadata.h"

namespace engine {
class ReplayFileTarget;
}

class Replays {
public:
    static constexpr const char* REPLAY_FILENAME = "replay.dat";  // the recording in progress
    static constexpr const char* REPLAY_FOLDER = "replays";       // finished replays
    // Recorded frames per compressed chunk of a replay file.
    static constexpr int ChunkFrames = 24;
    // A replay file larger than this is not read: a minute of play is far below it.
    static constexpr size_t MaxReplayFileBytes = size_t(64) << 20;

    static std::string ReplayTempFilePath();
    static std::string ReplayFolderPath();
    static void CreateFolder();

    // "replay.dat", for reading and writing, best compression.
    static std::shared_ptr<engine::ReplayFileTarget> GetRecordingFileTarget();
    // The replay's file, for reading; null for a corrupted record.
    static std::shared_ptr<engine::ReplayFileTarget> GetPlaybackFileTarget(
        const ReplayMetadata& metadata);

    // Turns "replay.dat" into a stored replay named from now (UTC) and the run's values, then
    // trims the stored set; nothing when there is no "replay.dat".
    static std::optional<ReplayMetadata> RegisterReplay(const std::string& taskId, int score,
                                                        float accuracy);
    // Moves "replay.dat" to the record's name in the replay folder.
    static bool MoveToReplay(const ReplayMetadata& metadata);
    // Deletes the oldest replays that are neither favourites nor corrupted until Properties::
    // REPLAY_MAX remain or none is left to delete. `keep` (the replay just registered) is
    // never deleted.
    static void ClampReplay(const std::optional<std::string>& keep = std::nullopt);
    // Every stored replay, newest creation time first.
    static std::vector<ReplayMetadata> GetReplayFilesFromNew();
    // The replay's file path; nothing for a corrupted record.
    static std::optional<std::string> GetFileOfReplay(const ReplayMetadata& metadata);
    // After a flag changed: renames the file stored under `oldName` to the record's name.
    static void ReplayMetadataUpdated(const std::string& oldName, const ReplayMetadata& metadata);
    static void DeleteReplay(const ReplayMetadata& metadata);
    // Marks every stored replay as recorded by an earlier version (renames them).
    static void DisableAllReplays();
};
