// TargetHumanTrack: the shared hit of the human tracking targets.
#include "legacy/TargetHumanTrack.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/play/AudioManager.h"
#include "game/play/GameController.h"
#include "legacy/TargetPool.h"
#include "legacy/targets/TargetHumanBodyTrack.h"
#include "legacy/targets/TargetHumanHeadTrack.h"

// Links a human target's root with its head and body parts and handles the hits they pass on. Init
// must follow the setting of hp, since it records that value as maxHp. TrackHit then scores, takes
// HP off and finally pools the root, after which IsLive rejects further hits.
void TargetHumanTrack::Init() {
    maxHp = hp;
    head = GetGameObject()->GetComponentInChildren<TargetHumanHeadTrack>(true);
    body = GetGameObject()->GetComponentInChildren<TargetHumanBodyTrack>(true);
    if (head) {
        head->parent = this;
        head->other = body;
        head->Init();
    }
    if (body) {
        body->parent = this;
        body->other = head;
        body->Init();
    }
}

bool TargetHumanTrack::IsLive() const {
    return GetGameObject() && GetGameObject()->ActiveSelf();
}

void TargetHumanTrack::TrackHit(bool headShot, float scoreTimer) {
    if (!IsLive()) return;
    int m = headShot ? headShotMultiplier : 1;
    // A head hit with multiplier 2 at 2.5 seconds gives 4 x (100 - 7) = 372. A body hit after 5
    // seconds or more gives 4 x (50 - 15) = 140.
    int score = 4 * (m * 50 - int(std::trunc(engine::Mathf::Clamp(scoreTimer, 0.0f, 5.0f) * 3)));
    if (GameController* gc = GameController::instance.Get()) {
        gc->HitCount += 1;
        gc->Score += score;
    }
    if (!invincible) hp -= 4 * m;
    AudioManager::PlayFullAutoTargetSound();
    if (hp <= 0) {
        GameController::TargetDestroyed(scoreTimer);
        if (TargetPool* pool = TargetPool::instance.Get())
            pool->Pool(GetGameObject());
        else
            GetGameObject()->SetActive(false);
    }
}
