// ProbeTask: records reports; replaces destroyed targets when asked.
#include "ProbeTask.h"

#include "engine/core/GameObject.h"
#include "game/targets/TargetBase.h"

// Spawns targets from definition 0 and logs the missed flag of reported destructions, adding a
// replacement at the default position when replaceDestroyed is set.
TargetBase* ProbeTask::Spawn(engine::Vector3 position) {
    engine::GameObject* go = SpawnTarget(0, position);
    return go ? go->GetComponent<TargetBase>() : nullptr;
}

void ProbeTask::OnTargetDestroyedInternal(bool missed) {
    destroyed.push_back(missed);
    if (replaceDestroyed) Spawn();
}
