// TargetHitbox: passes hits to its target and runs the tracking flash of full-auto tasks.
#include "game/targets/TargetHitbox.h"

#include "game/play/GameController.h"
#include "game/tasks/TaskBase.h"

namespace {
// Physics steps the Track look stays after a hit.
constexpr int TrackingFlashSteps = 5;

bool FullAutoTask() {
    const auto& task = GameController::Task();
    return task && task->IsFullAuto();
}
}  // namespace

void TargetHitbox::Awake() {
    targetRenderer = GetComponent<TargetRenderer>();
}

void TargetHitbox::Initialize(TargetBase::TargetHitCallback onHit) {
    onHitCallback = std::move(onHit);
}

void TargetHitbox::OnHit() {
    if (FullAutoTask()) {
        trackingTimer = TrackingFlashSteps;
        if (TargetRenderer* r = targetRenderer.Get()) {
            if (!originalTargetType) originalTargetType = r->TargetTextureType();
            r->SetTargetTextureType(TargetRenderer::TargetType::Track);
        }
    }
    if (onHitCallback) onHitCallback(damageMultiplier);
}

void TargetHitbox::FixedUpdate() {
    if (trackingTimer < 1) return;
    TargetRenderer* r = targetRenderer.Get();
    if (r) r->SetTargetTextureType(TargetRenderer::TargetType::Track);
    --trackingTimer;
    if (trackingTimer == 0 && r)
        r->SetTargetTextureType(originalTargetType.value_or(TargetRenderer::TargetType::Normal));
}
