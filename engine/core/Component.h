// Component: behaviour attached to a GameObject, with the engine's lifecycle callbacks.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Lifecycle: Awake (when its object is first active) -> OnEnable -> Start (before its first
// Update) -> FixedUpdate / Update / LateUpdate each frame -> OnDisable -> OnDestroy.
// OnDestroy runs only for components that were awoken.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject; }
    Transform* GetTransform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes in later frames for as
    // long as this component lives and its object stays active.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Components that never receive per-frame callbacks (Transform, colliders) say so, which
    // keeps them out of the update lists.
    virtual bool WantsUpdates() const { return true; }

private:
    friend class Runtime;
    friend class GameObject;
    GameObject* gameObject = nullptr;
    int updateSlot = -1;  // index in the runtime's update list; -1 when not in it
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledActive = false;  // OnEnable ran and OnDisable has not since
    bool destroyCalled = false;  // OnDestroy ran (it runs at most once)
};

}  // namespace engine
