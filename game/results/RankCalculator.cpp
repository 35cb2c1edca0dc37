// RankCalculator: rank values of runs, rank lookups and the overall player rank.
#include "game/results/RankCalculator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"
#include "game/results/ResultManager.h"
#include "game/tasks/TaskType.h"

// Turns runs into rank values, and stored rank values into a place in the rank table. The overall
// rank averages the best values of each type and picks a table row by index, while the percentage
// overload of GetRank walks the row widths instead. References and pointers handed out lead into
// rankData or unranked, so they hold only while the table is left unchanged.
std::vector<RankCalculator::RankData> RankCalculator::rankData;
RankCalculator::RankData RankCalculator::unranked;

float RankCalculator::GetRankScore(int index, float lerp) {
    float value = (float(index) + lerp) * 5.0f;
    // NaN compares false with both bounds, so it becomes 0 before the clamp. For ordinary input,
    // index 3 with lerp 0.5 gives 17.5, and index 21 already reaches 105.
    if (std::isnan(value)) return 0.0f;
    return engine::Mathf::Clamp(value, 0.0f, MaxRankScore);
}

const RankCalculator::RankData& RankCalculator::GetRank(int index) {
    if (rankData.empty()) return unranked;
    return rankData[size_t(engine::Mathf::Clamp(index, 0, int(rankData.size()) - 1))];
}

const RankCalculator::RankData& RankCalculator::GetRank(float percentage, float& progress) {
    if (rankData.empty()) {
        progress = 0.0f;
        return unranked;
    }
    // The small shift lets a percentage that rounding left just under a border enter the next
    // rank. With widths 10 and 20, 12 leaves about 2 after the first rank, so the second is
    // returned with progress near 0.1.
    float left = percentage + FLOAT_SHIFT;
    for (const RankData& rank : rankData) {
        if (left - rank.border < 0.0f) {
            // A rank of zero width is never entered (left - 0 < 0 only when left < 0).
            progress = rank.border > 0.0f ? left / rank.border : 0.0f;
            return rank;
        }
        left -= rank.border;
    }
    progress = 1.0f;
    return rankData.back();
}

namespace {

// Mean of the three highest values; nothing when there are fewer than three.
bool LevelOf(const std::vector<float>& values, float& level) {
    if (values.size() < 3) return false;
    std::vector<float> best(3);
    std::partial_sort_copy(values.begin(), values.end(), best.begin(), best.end(),
                           std::greater<float>());
    level = (best[0] + best[1] + best[2]) / 3.0f;
    return true;
}

}  // namespace

RankCalculator::OverallRank RankCalculator::CalculateOverallRank(
    const std::vector<float>& flicking, const std::vector<float>& tracking,
    const std::vector<float>& precision) {
    OverallRank out;
    float levels[3];
    if (!LevelOf(flicking, levels[0]) || !LevelOf(tracking, levels[1]) ||
        !LevelOf(precision, levels[2])) {
        out.rank = &unranked;
        return out;
    }
    // Stored values lie in 0..105; a value from a damaged file must not make the index negative.
    int c = std::max(
        0, engine::Mathf::SaturateToInt(std::floor((levels[0] + levels[1] + levels[2]) * 10.0)));
    out.ranked = true;
    // Levels 50.5, 60 and 70 sum to 180.5, so c is 1805: row 12, with 5 steps of progress.
    out.rank = &GetRank(c / OverallRank::ProgressSteps);
    bool allTop = true;
    for (float level : levels)
        if (std::floor(level) != MaxRankScore) allTop = false;
    // Three levels of 105 make c 3150, whose remainder is 0, so the top would read as no progress
    // without this case.
    out.progress = allTop ? OverallRank::ProgressSteps : c % OverallRank::ProgressSteps;
    return out;
}

RankCalculator::OverallRank RankCalculator::CalculateOverallRank() {
    return CalculateOverallRank(ResultManager::GetRankValues(TaskType::Flicking),
                                ResultManager::GetRankValues(TaskType::Tracking),
                                ResultManager::GetRankValues(TaskType::Precision));
}
