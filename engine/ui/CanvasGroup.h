// CanvasGroup: alpha, interactable and raycast blocking for a subtree.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// The effective values for an object combine every enabled group on it and its ancestors:
// alpha multiplies, interactable and blocksRaycasts AND together. The walk up stops after a
// group with ignoreParentGroups (its own values still count).
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups = v; }

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject* go);
    static float EffectiveAlpha(const GameObject* go) { return Resolve(go).alpha; }
    static bool AllowsInteraction(const GameObject* go) { return Resolve(go).interactable; }
    static bool BlocksRaycastsAt(const GameObject* go) { return Resolve(go).blocksRaycasts; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
