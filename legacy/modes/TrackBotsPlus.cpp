// TrackBotsPlus: descriptor, custom values, start and respawn.
#include "legacy/modes/TrackBotsPlus.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetHumanInputStrafeCircle.h"

// Spawns invincible bots that strafe, jump and crouch at a given distance. The mode copies its
// settings into each bot at spawn and leaves the motion to the bot's own component. Nothing about
// the spawn itself is random, so variety has to come from the bot's behaviour. A destroyed report
// leads to one new bot.
GameParameters TrackBotsPlus::GetGameParameters() const {
    return GameParameterTable::Build(
        "TrackBotsPlus",
        {acceleration, distance, speed, jumpPower, jumpRate, crouchRate, crouchSize,
         float(targetCount), float(headShotMultiplier)},
        {turnTimeRange, crouchTimeRange});
}

void TrackBotsPlus::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Whole(acceleration);
    r.Whole(distance);
    r.Whole(speed);
    r.Whole(jumpPower);
    // The two rates use a divisor of 100 and the crouch size one of 10: 20 / 100 gives the default
    // rate 0.2, and 5 / 10 the default size 0.5.
    r.IntFirstDivide(jumpRate, 100.0f);
    r.IntFirstDivide(crouchRate, 100.0f);
    r.IntFirstDivide(crouchSize, 10.0f);
    r.Int(targetCount);
    r.Int(headShotMultiplier);
    r.Vector(turnTimeRange);
    r.Vector(crouchTimeRange);
}

void TrackBotsPlus::StartMode() {
    Prepare(float(targetCount));
    for (int i = 0; i < SpawnCount(float(targetCount)); ++i) Spawn();
}

void TrackBotsPlus::TargetDestroyed() {
    Spawn();
}

void TrackBotsPlus::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // Every bot starts at this same point; with a targetCount above 1 they begin in one place.
    pool->SpawnTarget<TargetHumanInputStrafeCircle>({0, 1, distance}, {1, 1, 1},
                                                    [this](TargetHumanInputStrafeCircle& t) {
                                                        t.accel = acceleration;
                                                        t.speed = speed;
                                                        // Names differ between the two sides: jumpPower
                                                        // feeds jumpForce, and the rates feed the chances.
                                                        t.jumpForce = jumpPower;
                                                        t.jumpChance = jumpRate;
                                                        t.crouchChance = crouchRate;
                                                        t.crouchSize = crouchSize;
                                                        t.turnTimeRange = turnTimeRange;
                                                        t.crouchTimeRange = crouchTimeRange;
                                                        t.hp = 100;
                                                        t.headShotMultiplier = headShotMultiplier;
                                                        // Keeps the fixed hit points from ending the bot, so
                                                        // it can be tracked without a break.
                                                        t.invincible = true;
                                                    });
}
