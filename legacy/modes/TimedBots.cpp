// TimedBots: descriptor, custom values, start and respawn.
#include "legacy/modes/TimedBots.h"

#include <algorithm>
#include "game/play/GameController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "legacy/CustomValueReader.h"
#include "legacy/GameParameterTable.h"
#include "legacy/TargetPool.h"

// Shows one bot at a time on a timer. The timer counts down while a bot is visible and runs on
// below zero during the pause, so its sign tells the two phases apart. A kill jumps straight to
// the pause.
GameParameters TimedBots::GetGameParameters() const {
    return GameParameterTable::Build("TimedBots", {float(width), visibleTime, waitTime},
                                     {distanceRange});
}

void TimedBots::SetCustomTrainingData() {
    CustomValueReader r(*GameController::customTask);
    r.Int(width);
    r.Divide(visibleTime, 10.0f);
    r.Divide(waitTime, 10.0f);
    r.VectorWhole(distanceRange);
}

void TimedBots::StartMode() {
    timer = visibleTime;
    Prepare(1);
    Spawn();
}

// Each bot shows for visibleTime, and the next one comes waitTime after it vanished or was
// shot.
void TimedBots::Update() {
    float dt = engine::Time::DeltaTime();
    // True only in the frame that crosses zero, so a bot is put back once. With timer 0.01 and dt
    // 0.02 it fires; next frame the timer is -0.01 and it does not.
    if (timer > 0 && timer - dt <= 0) {
        if (TargetPool* pool = Pool()) pool->Pool(spawned.Get());
    }
    if (timer < -waitTime) {
        Spawn();
        timer = visibleTime;
    }
    timer -= dt;
}

void TimedBots::TargetDestroyed() {
    // Zero skips the crossing test in Update, so the shot bot is not pooled again, and the full
    // waitTime starts now.
    timer = 0;
}

void TimedBots::Spawn() {
    TargetPool* pool = Pool();
    if (!pool) return;
    // Integer division: widths 14 and 15 both give 7.
    int w = width / 2;
    spawned = pool->SpawnTarget(
        {float(engine::Random::Range(-w, w)), 1,
         float(engine::Random::Range(engine::Mathf::SaturateToInt(distanceRange.x),
                                     engine::Mathf::SaturateToInt(distanceRange.y)))});
}
