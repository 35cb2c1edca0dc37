// RankCalculator: rank scores of runs and the rank table of the overall player rank.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"

class RankCalculator {
public:
    struct RankData {
        std::string rankName;  // entry key in "GameText_RankName"
        int rankNumber = 0;
        float border = 0;       // width of this rank on the percentage scale
        std::string rankImage;  // sprite asset name
        AIM_FIELDS(RankData, rankName, rankNumber, border, rankImage)
    };

    // Lowest rank first; handed over at start-up.
    static std::vector<RankData> rankData;
    // Shown while there is no overall rank.
    static RankData unranked;
    static constexpr float FLOAT_SHIFT = 0.0001f;
    static constexpr float MaxRankScore = 105.0f;

    // (index + lerp) × 5 clamped to 0..105: the rank value of a run.
    static float GetRankScore(int index, float lerp);
    // The entry at `index` clamped into the table (`unranked` when the table is empty).
    static const RankData& GetRank(int index);
    // Walks the ranks from the lowest by their widths; `progress` is the part of the returned
    // rank's width reached (1 past the last rank).
    static const RankData& GetRank(float percentage, float& progress);

    // The overall player rank from the rank values of the three ranked types.
    struct OverallRank {
        bool ranked = false;             // every ranked type has at least three values
        const RankData* rank = nullptr;  // `unranked` when not ranked
        int progress = 0;                // out of ProgressSteps
        static constexpr int ProgressSteps = 150;
    };
    // Needs three values in each of Flicking, Tracking and Precision; averages the best three of
    // each; floor(sum × 10) / 150 is the rank index, the remainder the progress.
    static OverallRank CalculateOverallRank(const std::vector<float>& flicking,
                                            const std::vector<float>& tracking,
                                            const std::vector<float>& precision);
    // The same from ResultManager's stored values.
    static OverallRank CalculateOverallRank();
};
