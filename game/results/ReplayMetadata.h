// ReplayMetadata: one stored replay, as its file name describes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/DateTime.h"

// File name: "replay-<seconds since 1970>-<task id, '-' as '('>-<score>-<accuracy × 100>", then
// "-<flags>" when there are flags. The name is the only record of a replay's data.
class ReplayMetadata {
public:
    static constexpr const char* REPLAY_HEADER = "replay";
    static constexpr const char* OLD_FLAG = "d";
    static constexpr const char* FAVORITE_FLAG = "f";
    static constexpr char SPLITTER = '-';
    static constexpr char SPLITTER_REPLACEMENT = '(';
    static constexpr const char* ReplayFileSearchPattern = "replay-*";

    ReplayMetadata() = default;
    // Parses a file name. Fewer than five parts, a name or task id that is not one plain path
    // component, or a name that ToString does not give back, is corrupted; a number that does
    // not parse reads as 0.
    explicit ReplayMetadata(std::string_view fileName);
    // A new replay: `time` truncated to whole seconds, `accuracy` (percent) kept as hundredths
    // rounded half to even.
    ReplayMetadata(const engine::DateTime& time, std::string taskId, int score, float accuracy);

    // The creation time in the machine's time zone.
    engine::CivilTime TimeCreated() const;
    const std::string& TaskId() const { return taskId; }
    int Score() const { return score; }
    float Accuracy() const { return float(accuracy) / 100.0f; }
    bool IsCorrupted() const { return isCorrupted; }

    bool IsFavorite() const { return HasFlag(FAVORITE_FLAG); }
    bool IsOld() const { return HasFlag(OLD_FLAG); }
    // True appends the letter when it is missing; false removes every occurrence.
    void SetIsFavorite(bool value) { SetFlag(FAVORITE_FLAG, value); }
    void SetIsOld(bool value) { SetFlag(OLD_FLAG, value); }

    // The file name.
    std::string ToString() const;

    int64_t timeCreated = 0;  // whole seconds since 1970-01-01 UTC
    std::string taskId;
    int score = 0;
    int accuracy = 0;  // percent × 100
    std::string flags;
    bool isCorrupted = false;
    int64_t fileSize = 0;

private:
    bool HasFlag(const char* flag) const { return flags.find(flag) != std::string::npos; }
    void SetFlag(const char* flag, bool value);
};
