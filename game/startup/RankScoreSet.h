// RankScoreSet: the rank values of one task type as old save records kept them.
#pragma once

#include <vector>

#include "engine/io/JsonSerializer.h"

#include "game/tasks/TaskType.h"

struct RankScoreSet {
    TaskType category{};
    std::vector<float> rankScores;

    RankScoreSet() = default;
    explicit RankScoreSet(TaskType type) : category(type) {}

    AIM_FIELDS(RankScoreSet, category, rankScores)
};
