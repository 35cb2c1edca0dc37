// ReplayMetadata: the replay file name, both ways.
#include "game/results/ReplayMetadata.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/io/FileNames.h"
#include "engine/math/Mathf.h"

namespace {

std::vector<std::string_view> Split(std::string_view s, char splitter) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == splitter) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The whole text as a decimal number; 0 when it is not one (or does not fit).
template <class T>
T ParseOrZero(std::string_view text) {
    T value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

ReplayMetadata::ReplayMetadata(std::string_view fileName) {
    std::vector<std::string_view> parts = Split(fileName, SPLITTER);
    if (parts.size() < 5) {
        isCorrupted = true;
        return;
    }
    timeCreated = ParseOrZero<int64_t>(parts[1]);
    taskId.assign(parts[2]);
    std::replace(taskId.begin(), taskId.end(), SPLITTER_REPLACEMENT, SPLITTER);
    score = ParseOrZero<int>(parts[3]);
    accuracy = ParseOrZero<int>(parts[4]);
    if (parts.size() > 5) flags.assign(parts[5]);
    // The name goes into a path and the task id into look-ups by name: a name that could leave
    // the replay folder is never handled as a replay. Nor is one that the record does not
    // name again exactly ("01" for 1, unknown extra parts): its deletes and renames would
    // reach another file.
    if (!engine::IsPlainFileName(fileName) || !engine::IsPlainFileName(taskId) ||
        ToString() != fileName)
        isCorrupted = true;
}

ReplayMetadata::ReplayMetadata(const engine::DateTime& time, std::string id, int runScore,
                               float runAccuracy)
    : timeCreated(time.ToUnixSeconds()),
      taskId(std::move(id)),
      score(runScore),
      accuracy(engine::Mathf::SaturateToInt(
          engine::Mathf::RoundHalfEven(double(runAccuracy) * 100.0))) {}

engine::CivilTime ReplayMetadata::TimeCreated() const {
    return engine::DateTime::FromUnixSeconds(timeCreated).ToCivilLocal();
}

void ReplayMetadata::SetFlag(const char* flag, bool value) {
    if (value) {
        if (!HasFlag(flag)) flags += flag;
        return;
    }
    std::string_view letter(flag);
    for (size_t at = flags.find(letter); at != std::string::npos; at = flags.find(letter))
        flags.erase(at, letter.size());
}

std::string ReplayMetadata::ToString() const {
    std::string id = taskId;
    std::replace(id.begin(), id.end(), SPLITTER, SPLITTER_REPLACEMENT);
    std::string name = std::string(REPLAY_HEADER) + SPLITTER + std::to_string(timeCreated) +
                       SPLITTER + id + SPLITTER + std::to_string(score) + SPLITTER +
                       std::to_string(accuracy);
    if (!flags.empty() && !IsBlank(flags)) name += SPLITTER + flags;
    return name;
}
