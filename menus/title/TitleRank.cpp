// TitleRank: best-three means, tier and progress of the overall rank.
#include "menus/title/TitleRank.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/l10n/Format.h"
#include "game/results/ResultManager.h"

// Works out the overall rank from three lists of scores. Each list yields the mean of its best
// RANK_TOP_COUNT values; one list that is too short makes the whole result unranked. Otherwise the
// means are summed and scaled to points, which give the tier by division and the progress within
// it by remainder.
TitleRank TitleRank::Calculate(const std::vector<float>& flicking,
                               const std::vector<float>& tracking,
                               const std::vector<float>& precision) {
    TitleRank r;
    const std::vector<float>* lists[3] = {&flicking, &tracking, &precision};
    std::array<float, 3> averages{};
    for (int i = 0; i < 3; ++i) {
        // A copy, because the partial sort reorders the values.
        std::vector<float> values = *lists[i];
        r.valueCount[size_t(i)] = int(values.size());
        if (int(values.size()) >= RANK_TOP_COUNT) {
            std::partial_sort(values.begin(), values.begin() + RANK_TOP_COUNT, values.end(),
                              std::greater<float>());
            double sum = 0;
            for (int k = 0; k < RANK_TOP_COUNT; ++k) sum += values[size_t(k)];
            averages[size_t(i)] = float(sum / RANK_TOP_COUNT);
            // Only the shown number is floored; the points use the mean with its fraction.
            r.shownValue[size_t(i)] = int(std::floor(averages[size_t(i)]));
        } else {
            // -1 marks a type as unranked and turns its text into "-" with a count such as "2 /
            // 3".
            r.shownValue[size_t(i)] = -1;
            r.anyUnranked = true;
        }
        bool unranked = r.shownValue[size_t(i)] == -1;
        r.valueText[size_t(i)] = unranked ? "-" : engine::Format("{0}", r.shownValue[size_t(i)]);
        r.requirementText[size_t(i)] =
            unranked ? engine::Format("{0} / 3", r.valueCount[size_t(i)]) : std::string();
    }
    r.allTop =
        std::all_of(r.shownValue.begin(), r.shownValue.end(), [](int v) { return v == TopValue; });
    if (r.anyUnranked) {
        r.rank = &RankCalculator::unranked;
        r.sliderScale = 0.0f;
        // Points, tier and rankValueText keep their initial values here.
        return r;
    }
    float sum = averages[0] + averages[1] + averages[2];
    r.points = int(std::floor(sum * 10.0f));
    // Means of 50, 60.5 and 70 sum to 180.5, so 1805 points; with a division of 150 that is tier
    // 12, and the remainder 5 shows as "5 / 150".
    r.tier = r.points / RANK_DIVISION;
    r.rank = &RankCalculator::GetRank(r.tier);
    // With all three at TopValue the bar is shown full instead of the remainder.
    if (r.allTop) {
        r.rankValueText = engine::Format("{0} / 150", RANK_DIVISION);
        r.sliderScale = 1.0f;
    } else {
        int rest = r.points % RANK_DIVISION;
        r.rankValueText = engine::Format("{0} / 150", rest);
        r.sliderScale = float(rest) / float(RANK_DIVISION);
    }
    return r;
}

TitleRank TitleRank::Calculate() {
    return Calculate(ResultManager::GetRankValues(TaskType::Flicking),
                     ResultManager::GetRankValues(TaskType::Tracking),
                     ResultManager::GetRankValues(TaskType::Precision));
}
