// VerticalBots: descriptor, custom values, start and respawn.
#include "legacy/modes/VerticalBots.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetHumanStrafeTrack.h"

// Keeps several strafing bots in play on three platforms stacked at different heights. The start
// spawns the bots and then places one platform per height; each kill adds a bot at a randomly
// chosen level. Bots and platforms take their heights and depth from the same fields, so they stay
// lined up.
GameParameters VerticalBots::GetGameParameters() const {
    return GameParameterTable::Build(
        "VerticalBots",
        {range, float(hp), float(targetCount), float(headShotMultiplier), lower, upper, distance},
        {turnTimeRange, speedRange});
}

void VerticalBots::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(range);
    r.Int(hp);
    r.Int(targetCount);
    r.Int(headShotMultiplier);
    r.Copy(lower);
    r.Copy(upper);
    r.Copy(distance);
    r.Vector(turnTimeRange);
    r.Vector(speedRange);
}

void VerticalBots::InitStage() {
    GameController::SwitchStage(1);
}

void VerticalBots::StartMode() {
    Prepare(float(targetCount));
    for (int i = 0; i < SpawnCount(float(targetCount)); ++i) Spawn();
    // These three heights must match the list in Spawn, or bots would appear where there is no
    // platform.
    for (float y : {lower, mid, upper}) PlaceRecorded(platform, {0, y, distance}, false);
}

void VerticalBots::TargetDestroyed() {
    Spawn();
}

void VerticalBots::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    const float heights[] = {lower, mid, upper};
    // The upper bound is exclusive, so the index is 0, 1 or 2. A fourth height would need a 4
    // here. Levels are picked independently, so several bots may share one.
    float y = heights[engine::Random::Range(0, 3)];
    pool->SpawnTarget<TargetHumanStrafeTrack>({HalfRange(range), y, distance}, {1, 1, 1},
                                              [this](TargetHumanStrafeTrack& t) {
                                                  t.hp = hp;
                                                  t.speed = R(speedRange);
                                                  t.moveRange = range;
                                                  t.turnTimeRange = turnTimeRange;
                                                  t.headShotMultiplier = headShotMultiplier;
                                              });
}
