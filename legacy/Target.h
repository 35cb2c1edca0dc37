// Target: base of the legacy target kinds. Each kind moves itself, counts its own lifetime,
// adds its own score to the play scene's counters and returns itself to the pool when it is
// shot down or expires. HitCheck is the only way in, and the game's shot never calls it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/targets/TargetRenderer.h"
#include "legacy/ITargetPoolable.h"

class Target : public engine::Component, public ITargetPoolable {
public:
    void HitCheck(float angle) { Hit(angle); }
    virtual void Track() {}

    // Seconds since the spawn, for the kinds that score by time.
    float scoreTimer = 0;
    // Physics steps left of the hit flash.
    int materialCount = 0;

protected:
    // The reaction to one hit.
    virtual void Hit(float angle) = 0;

    // base - trunc(clamp(timer, 0, cap) x perSecond): full score at once, lowest after `cap`.
    static int TimedScore(float timer, int base, float cap, float perSecond);
    // The object the pool takes back: this one, or the parent of a part.
    virtual engine::GameObject* PooledObject() const { return GetGameObject(); }
    // Still spawned: not yet shot down, expired or back in the pool.
    bool IsLive() const;

    // A killing hit: adds `score`, plays the target sound, counts the hit, reports the kill and
    // returns the target to the pool.
    void Kill(int score);
    // Reports the expiry and returns the target to the pool.
    void Expire();
    // One tracking hit on the counters: a hit and `score`.
    static void AddTrackingHit(int score);
    // The killing end of a tracking target (the hit was counted already).
    void TrackingKill();
    // After a tracking hit that took `hpLost` off: flashes; at 0 HP or below the kill, else the
    // full-auto hit sound.
    void EndTrackingHit(int& hp, int hpLost);
    void ReturnToPool();

    // The hit flash, one physics step: the tracking look while `materialCount` lasts, then
    // `idle`. The renderer is looked up before the first frame.
    void Start() override;
    void StepFlash(TargetRenderer::TargetType idle = TargetRenderer::TargetType::Normal);
    engine::Ref<TargetRenderer> targetRenderer;
};
