// Target: scoring, kill and expiry steps shared by the legacy target kinds.
#include "legacy/Target.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/play/AudioManager.h"
#include "game/play/GameController.h"
#include "legacy/TargetPool.h"

// Holds the scoring and end-of-life steps that legacy targets share. Kill, Expire and TrackingKill
// check IsLive, report to the play scene and then deactivate the object through ReturnToPool. That
// makes a second ending of the same spawn do nothing.
int Target::TimedScore(float timer, int base, float cap, float perSecond) {
    // With base 100, cap 5 and 3.5 per second, a timer of 2.5 costs trunc(8.75) = 8 and scores 92.
    return base - int(std::trunc(engine::Mathf::Clamp(timer, 0.0f, cap) * perSecond));
}

bool Target::IsLive() const {
    engine::GameObject* object = PooledObject();
    return object && object->ActiveSelf();
}

void Target::Kill(int score) {
    if (!IsLive()) return;
    GameController* gc = GameController::instance.Get();
    if (gc) gc->Score += score;
    AudioManager::PlayTargetSound();
    if (gc) gc->HitCount += 1;
    GameController::TargetDestroyed(scoreTimer);
    ReturnToPool();
}

void Target::Expire() {
    if (!IsLive()) return;
    GameController::TargetMissed(scoreTimer);
    ReturnToPool();
}

void Target::AddTrackingHit(int score) {
    if (GameController* gc = GameController::instance.Get()) {
        gc->HitCount += 1;
        gc->Score += score;
    }
}

void Target::TrackingKill() {
    if (!IsLive()) return;
    AudioManager::PlayTargetSound();
    GameController::TargetDestroyed(scoreTimer);
    ReturnToPool();
}

void Target::EndTrackingHit(int& hp, int hpLost) {
    // Counters are left alone here, so the tracking hit must be added separately. With 8 HP and 4
    // lost per hit, the second hit reaches 0 and kills.
    hp -= hpLost;
    materialCount = 4;
    if (hp <= 0)
        TrackingKill();
    else
        AudioManager::PlayFullAutoTargetSound();
}

void Target::ReturnToPool() {
    engine::GameObject* object = PooledObject();
    if (TargetPool* pool = TargetPool::instance.Get())
        pool->Pool(object);
    else if (object)
        object->SetActive(false);  // no pool in the scene: the target still leaves
}

void Target::Start() {
    targetRenderer = GetGameObject()->GetComponentInChildren<TargetRenderer>(true);
}

void Target::StepFlash(TargetRenderer::TargetType idle) {
    if (TargetRenderer* r = targetRenderer.Get())
        r->SetTargetTextureType(materialCount >= 1 ? TargetRenderer::TargetType::Track : idle);
    // Runs after the test, so a count of 4 gives exactly four flashing steps (4, 3, 2, 1) before
    // idle returns.
    materialCount -= 1;
}
