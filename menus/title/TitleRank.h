// TitleRank: the overall player rank as the title screen shows it, from the stored rank values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/results/RankCalculator.h"

struct TitleRank {
    static constexpr int RANK_TOP_COUNT = 3;
    static constexpr int RANK_DIVISION = 150;
    static constexpr int TopValue = 105;

    // Per ranked type, in the order Flicking, Tracking, Precision.
    std::array<int, 3> shownValue{};       // floor of the mean of the best three; -1 when too few
    std::array<int, 3> valueCount{};       // number of stored values
    std::array<std::string, 3> valueText;  // "-" or the value
    std::array<std::string, 3> requirementText;  // "{count} / 3" while too few, else empty
    bool anyUnranked = false;
    bool allTop = false;        // all three shown values are 105 (shine)
    int points = 0;             // floor(sum of the three means x 10)
    int tier = 0;               // points / 150
    std::string rankValueText;  // "" while unranked, else "{0} / 150"
    float sliderScale = 0.0f;   // horizontal scale of the progress bar
    const RankCalculator::RankData* rank = nullptr;

    static TitleRank Calculate(const std::vector<float>& flicking,
                               const std::vector<float>& tracking,
                               const std::vector<float>& precision);
    // From ResultManager's stored values.
    static TitleRank Calculate();
};
