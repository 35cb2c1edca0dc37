// ResultSet: every result of one task, oldest first, with a derived best-score index.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "game/results/Result.h"

class ResultSet {
public:
    // Derived from the results and never written to the file.
    struct ResultIndex {
        int maxScore = 0;
    };

    ResultSet() = default;
    explicit ResultSet(std::string taskId) : name(std::move(taskId)) {}

    const std::string& TaskId() const { return name; }

    void AddResult(const Result& result);
    void AddResults(std::span<const Result> sequence);
    // Largest ScoreInt of all results, 0 when there is none.
    int MaxScore() const;
    int ResultCount() const { return int(results.size()); }
    // Mean accuracy of the last `movingRange` results (all when fewer); 0 when there is none.
    float AverageMovingAccuracy(int movingRange) const;
    // The last `count` results, oldest first.
    std::span<const Result> GetRecentResults(int count) const;

    std::string name;  // the task id
    std::vector<Result> results;

    AIM_FIELDS(ResultSet, name, results)

private:
    mutable std::optional<ResultIndex> index;  // built on first use
};
