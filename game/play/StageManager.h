// StageManager and OfficialStageInstance: the arenas a task can choose, and the stage objects
// tasks may move.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

enum class OfficialStageType : int { Normal = 0, Cube = 1, Fan = 2, CenteredCube = 3 };

// One arena of the play scene (its root object), with the objects tasks may move.
class OfficialStageInstance : public engine::Component {
public:
    void SetActive(bool value);
    // The object's world position becomes (x, y, z); a NaN coordinate keeps the current one.
    // The index is clamped into the list; nothing happens when the list is empty.
    void MoveStageObject(int index, float x, float y, float z);

    // Editor-set.
    std::vector<engine::Ref<engine::GameObject>> editableStageObjects;

    bool WantsUpdates() const override { return false; }
};

class StageManager : public engine::Component {
public:
    struct StageDefinition {
        OfficialStageType stageType = OfficialStageType::Normal;
        engine::Ref<OfficialStageInstance> stageInstance;
    };

    // The registered manager, else the one found in the scene; null when the scene has none.
    static StageManager* Instance();
    // Activates exactly the stages of `type`; returns the last of them, or the first
    // definition's stage when none matches. Null when there is no manager or no definition.
    static OfficialStageInstance* ActivateStage(OfficialStageType type);

    // Editor-set.
    std::vector<StageDefinition> stageDefinitions;

    bool WantsUpdates() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    OfficialStageInstance* Activate(OfficialStageType type);
    static engine::Ref<StageManager> backingInstance;
};
