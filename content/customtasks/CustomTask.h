// CustomTask: the custom-task record of the previous generation and its binary share code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "engine/math/Vector.h"
#include "game/results/Result.h"
#include "game/startup/MathJson.h"

// Found in old save records and old share codes. The values are named by the old game mode's
// parameter descriptors: the i-th float by the i-th float name, the i-th vector likewise.
class CustomTask {
public:
    static constexpr const char* TASK_NAME = "custom";
    // A code longer than this (as text) is not read: an old code is a few hundred bytes.
    static constexpr size_t MaxCodeChars = size_t(1) << 20;

    // Id of the old game mode, which is also the id of the ranked task that replaces it.
    std::string gameName;
    std::string taskName;
    std::vector<float> varFloat;
    std::vector<engine::Vector2> varVector;
    std::vector<Result> results;
    // Without prefix; may be empty.
    std::string taskId;

    AIM_FIELDS(CustomTask, gameName, taskName, varFloat, varVector, results, taskId)

    // `taskId`, generated first when it is empty (so the first call fixes it).
    const std::string& GetTaskId();
    // A new identifier (64 upper-case hex digits), without prefix.
    void GenerateTaskId();
    static std::string GetSHA256(std::string_view data);

    // Base64 of: gameName and taskName as 7-bit length-prefixed UTF-8, the float count (int32)
    // and floats, the vector count (int32) and (x, y) pairs; little-endian.
    std::string ToShareableString() const;
    // The record of an old code; nothing when the text is not Base64 (white space is ignored),
    // a count is negative or larger than the bytes left, a length prefix is longer than five
    // bytes or overflows, or the data ends early. `why` gets the reason.
    static std::optional<CustomTask> ImportFromCode(std::string_view code,
                                                    std::string* why = nullptr);
};
