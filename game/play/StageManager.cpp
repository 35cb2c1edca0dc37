// StageManager: stage choice; OfficialStageInstance: moving stage objects.
#include "game/play/StageManager.h"

#include <algorithm>
#include <cmath>

// Switches arenas on and off by type and moves single objects inside them. ActivateStage finds the
// manager through Instance, then Activate sets the state of each defined stage and returns one for
// the caller to use.
void OfficialStageInstance::SetActive(bool value) {
    GetGameObject()->SetActive(value);
}

void OfficialStageInstance::MoveStageObject(int index, float x, float y, float z) {
    if (editableStageObjects.empty()) return;
    // With three objects, index 7 moves the last and -1 the first.
    index = std::clamp(index, 0, int(editableStageObjects.size()) - 1);
    engine::GameObject* object = editableStageObjects[size_t(index)].Get();
    if (!object) return;
    engine::Transform* t = object->GetTransform();
    engine::Vector3 p = t->Position();
    t->SetPosition({std::isnan(x) ? p.x : x, std::isnan(y) ? p.y : y, std::isnan(z) ? p.z : z});
}

engine::Ref<StageManager> StageManager::backingInstance;

void StageManager::Awake() {
    backingInstance = this;
}

void StageManager::OnDestroy() {
    // A manager that registered later must not be cleared by an older one's destruction.
    if (backingInstance.Get() == this) backingInstance.Reset();
}

StageManager* StageManager::Instance() {
    // Covers calls made before Awake has registered the manager; a failed search is repeated on
    // the next call.
    if (!backingInstance) backingInstance = engine::GameObject::FindObjectOfType<StageManager>();
    return backingInstance.Get();
}

OfficialStageInstance* StageManager::ActivateStage(OfficialStageType type) {
    StageManager* manager = Instance();
    return manager ? manager->Activate(type) : nullptr;
}

OfficialStageInstance* StageManager::Activate(OfficialStageType type) {
    OfficialStageInstance* chosen = nullptr;
    for (const StageDefinition& d : stageDefinitions) {
        OfficialStageInstance* stage = d.stageInstance.Get();
        if (!stage) continue;
        bool match = d.stageType == type;
        // No early exit on a match, since the remaining stages still have to be switched off.
        stage->SetActive(match);
        if (match) chosen = stage;
    }
    if (chosen || stageDefinitions.empty()) return chosen;
    return stageDefinitions.front().stageInstance.Get();
}
