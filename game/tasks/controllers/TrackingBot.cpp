// The strafing bot with hit points of TaskTrackBots and TaskVerticalBots.
#include "game/tasks/controllers/TrackingBot.h"

#include "game/targets/TargetBotObject.h"
#include "game/targets/behaviours/BehaviourMovementSwitchStrafe.h"
#include "game/tasks/controllers/MovingTargetKinds.h"

// Builds a one-entry list describing a bot that strafes between -range / 2 and range / 2, so a
// range of 14 gives -7 to 7. The headshot multiplier goes to both the bot object and the score
// behaviour, and the two must receive the same value to agree on head hits.
std::vector<TargetSpawnData> TrackingBot::Definition(int hp, int headShotMultiplier, float range,
                                                     engine::Vector2 speedRange,
                                                     engine::Vector2 turnTimeRange) {
    std::vector<TargetSpawnData> list;
    list.emplace_back(
        TargetShape::Bot, TargetParameters(hp, 100, 1, false, hp != 1, false),
        std::make_unique<TargetBotObject::Settings>(1, headShotMultiplier, 1.0f),
        BehaviourList(std::make_unique<BehaviourMovementSwitchStrafe::Settings>(
                          speedRange, engine::Vector2{-range * 0.5f, range * 0.5f}, turnTimeRange),
                      MovingTargetKinds::TrackingBotScore(headShotMultiplier)));
    return list;
}
