// TargetPool: the legacy targets' object pool. Targets are queued inactive, spawned oldest
// first and queued again when shot down or expired; the pool never destroys one. A spawn that
// finds the queue empty makes a new copy of the template last prepared.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "legacy/ITargetPoolable.h"

class TargetPool : public engine::Component {
public:
    // The scene's pool; set when the component is created.
    static engine::Ref<TargetPool> instance;

    TargetPool();
    ~TargetPool() override;

    // Makes count + 2 inactive copies of `target`, queues them, registers each with the replay
    // recorder when replays are on, and remembers `target` for later copies.
    void PrepareTarget(const engine::Prefab& target, int count);

    // Takes the oldest queued target (or a new copy), places it at `position` with local
    // `scale`, activates it, calls `initVariables` with its T component when it has one, then
    // calls its Init. Null only when there is nothing to copy.
    template <class T, class F>
    engine::GameObject* SpawnTarget(engine::Vector3 position, engine::Vector3 scale,
                                    F&& initVariables) {
        Slot slot = Take(position, scale);
        if (!slot.object) return nullptr;
        if (T* component = slot.object->GetComponent<T>()) initVariables(*component);
        slot.poolable->Init();
        return slot.object;
    }
    engine::GameObject* SpawnTarget(engine::Vector3 position, engine::Vector3 scale = {1, 1, 1});
    engine::GameObject* SpawnTarget() { return SpawnTarget(engine::Vector3::zero()); }

    // Deactivates the target's object and queues it again. An object that is already inactive
    // is in the queue (or was never spawned) and is left as it is, so a target shot and expired
    // in one frame returns once.
    void Pool(engine::GameObject* target);
    void Pool(ITargetPoolable* target);

    const engine::Prefab& TargetTemplate() const { return targetTemplate; }
    // Targets waiting in the queue.
    size_t QueuedCount() const { return count; }

private:
    struct Slot {
        engine::GameObject* object = nullptr;
        ITargetPoolable* poolable = nullptr;
    };
    struct Entry {
        engine::Ref<engine::GameObject> object;
        ITargetPoolable* poolable = nullptr;
    };

    Slot Take(engine::Vector3 position, engine::Vector3 scale);
    // A new inactive copy of the template; registered with the replay recorder when replays
    // are on. Null when the template makes no object or one without a poolable component.
    Slot MakeCopy();
    void Push(engine::GameObject* object, ITargetPoolable* poolable);
    bool Pop(Entry& out);

    engine::Prefab targetTemplate;
    // First-in first-out ring: a warm pool queues and spawns without allocating.
    std::vector<Entry> ring;
    size_t head = 0;
    size_t count = 0;
};
