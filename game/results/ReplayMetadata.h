// ReplayMetadata: one stored replay, as its file name describes it.
#pragma once

#include <cstdint>
#include <string>

class ReplayMetadata {
public:
    static constexpr const char* REPLAY_HEADER = "replay";
    static constexpr const char* OLD_FLAG = "d";
    static constexpr const char* FAVORITE_FLAG = "f";
    static constexpr char SPLITTER = '-';
    static constexpr char SPLITTER_REPLACEMENT = '(';

    ReplayMetadata() = default;

    const std::string& TaskId() const { return taskId; }
    int Score() const { return score; }
    float Accuracy() const { return float(accuracy) / 100.0f; }
    bool IsCorrupted() const { return isCorrupted; }

    int64_t timeCreated = 0;  // whole seconds since 1970-01-01 UTC
    std::string taskId;
    int score = 0;
    int accuracy = 0;  // percent × 100
    std::string flags;
    bool isCorrupted = false;
    int64_t fileSize = 0;
};
