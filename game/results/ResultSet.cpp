// ResultSet: adding results and the summaries read by the result and statistics screens.
#include "game/results/ResultSet.h"

#include <algorithm>

void ResultSet::AddResult(const Result& result) {
    // The index is brought up to date before the append so that MaxScore stays exact whether or
    // not it was built yet.
    if (index) index->maxScore = std::max(index->maxScore, result.ScoreInt());
    results.push_back(result);
}

void ResultSet::AddResults(std::span<const Result> sequence) {
    for (const Result& r : sequence) AddResult(r);
}

int ResultSet::MaxScore() const {
    if (!index) {
        ResultIndex built;
        for (const Result& r : results) built.maxScore = std::max(built.maxScore, r.ScoreInt());
        index = built;
    }
    return index->maxScore;
}

float ResultSet::AverageMovingAccuracy(int movingRange) const {
    if (results.empty() || movingRange <= 0) return 0.0f;
    size_t count = std::min(results.size(), size_t(movingRange));
    double sum = 0;
    for (size_t i = results.size() - count; i < results.size(); ++i) sum += results[i].accuracy;
    return float(sum / double(count));
}

std::span<const Result> ResultSet::GetRecentResults(int count) const {
    size_t n = count <= 0 ? 0 : std::min(results.size(), size_t(count));
    return std::span<const Result>(results).subspan(results.size() - n, n);
}
