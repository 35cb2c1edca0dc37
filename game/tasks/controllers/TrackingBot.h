// The strafing bot with hit points of TaskTrackBots and TaskVerticalBots.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "game/targets/TargetSpawnData.h"

struct TrackingBot {
    static std::vector<TargetSpawnData> Definition(int hp, int headShotMultiplier, float range,
                                                   engine::Vector2 speedRange,
                                                   engine::Vector2 turnTimeRange);
};
