// CanvasGroup: alpha, interactable and raycast blocking for a subtree.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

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
    void SetInteractable(bool v) { Assign(interactable, v); }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { Assign(blocksRaycasts, v); }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { Assign(ignoreParentGroups, v); }
    ~CanvasGroup() override { ++epoch; }

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject* go);
    static float EffectiveAlpha(const GameObject* go) { return Resolve(go).alpha; }
    static bool AllowsInteraction(const GameObject* go) { return Resolve(go).interactable; }
    static bool BlocksRaycastsAt(const GameObject* go) { return Resolve(go).blocksRaycasts; }
    // Grows with every change that can change Resolve's interactable or blocksRaycasts
    // anywhere (alpha, which fades often, is left out): those values of a group, a group
    // turned on or off, added or gone, an object given another parent.
    static unsigned long StateVersion() { return epoch + Transform::HierarchyVersion(); }

protected:
    bool WantsUpdates() const override { return false; }
    void OnEnable() override { ++epoch; }
    void OnDisable() override { ++epoch; }

private:
    template <class T>
    static void Assign(T& field, T value) {
        if (field == value) return;
        field = value;
        ++epoch;
    }
    static inline unsigned long epoch = 1;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
