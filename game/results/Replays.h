// Replays: where finished replays are stored, and the operations on the stored set.
#pragma once

#include <optional>
#include <string>

#include "game/results/ReplayMetadata.h"

class Replays {
public:
    static constexpr const char* REPLAY_FILENAME = "replay.dat";
    static constexpr const char* REPLAY_FOLDER = "replays";

    // Turns the finished recording into a stored replay; nothing when there is no recording.
    static std::optional<ReplayMetadata> RegisterReplay(const std::string& taskId, int score,
                                                        float accuracy);
    // Marks every stored replay as recorded by an earlier version.
    static void DisableAllReplays();
};
