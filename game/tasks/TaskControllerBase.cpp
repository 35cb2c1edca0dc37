// TaskControllerBase: score feed and target spawning shared by every task.
#include "game/tasks/TaskControllerBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/results/TaskScoreManager.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"

// Feeds a run's counters and turns target definitions into live targets. The score manager is
// stored before Initialize runs, so a task's own setup can already reach it. Each event then
// updates the counters, calls the task's hook and raises the callback, in that order, so hooks and
// subscribers see the new counts. Without a manager only the counting is skipped.
void TaskControllerBase::InitializeController(TaskScoreManager* manager) {
    scoreManager = manager;
    Initialize();
}

void TaskControllerBase::OnWeaponFired() {
    if (scoreManager) scoreManager->SetWeaponFireCount(scoreManager->WeaponFireCount() + 1);
    OnWeaponFiredInternal();
    WeaponFiredCallback.Raise();
}

void TaskControllerBase::OnTargetHit(int score) {
    if (scoreManager) {
        // Saturating: a run of huge custom scores must not wrap into negatives.
        int64_t sum = int64_t(scoreManager->Score()) + score;
        // A score of 2147483600 plus a hit of 100 stays at 2147483647.
        scoreManager->SetScore(int(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
        scoreManager->SetHitCount(scoreManager->HitCount() + 1);
    }
    OnTargetHitInternal();
    TargetHitCallback.Raise();
}

void TaskControllerBase::OnTargetDestroyed(bool missed, float timeSinceSpawn) {
    if (scoreManager) {
        if (!missed) scoreManager->SetKillCount(scoreManager->KillCount() + 1);
        scoreManager->AddKillTime(timeSinceSpawn);
    }
    OnTargetDestroyedInternal(missed);
    TargetDestroyedCallback.Raise();
}

const std::vector<TargetSpawnData>& TaskControllerBase::TargetDefinitions() {
    // An empty cache means "not asked yet", so a task whose list is empty is asked again at each
    // spawn.
    if (cachedSpawnData.empty()) cachedSpawnData = GetTargetDefinition();
    return cachedSpawnData;
}

engine::GameObject* TaskControllerBase::SpawnTarget(int targetIndex, engine::Vector3 position) {
    const auto& definitions = TargetDefinitions();
    // Must come before the clamp below, whose upper bound would be -1 for an empty list. With 3
    // definitions, index 5 becomes 2 and -1 becomes 0.
    if (definitions.empty()) {
        engine::Log::Error(std::string("TaskControllerBase: ") + TypeName() +
                           " has no target definition");
        return nullptr;
    }
    const TargetSpawnData& data =
        definitions[size_t(std::clamp(targetIndex, 0, int(definitions.size()) - 1))];
    TargetBase* target = TargetManager::CreateTarget(data.targetShape, position);
    if (!target) return nullptr;
    target->Initialize(this, data.defaultParameters, data.objectParameter.get());
    for (const auto& settings : data.parameters) {
        if (!settings) continue;
        auto behaviour = settings->GetBehaviour();
        if (behaviour) target->AddBehaviour(*behaviour, *settings);
    }
    return target->GetGameObject();
}
