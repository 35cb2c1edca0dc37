// TargetPool: the legacy targets' object pool.
#include "legacy/TargetPool.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetReplayHooks.h"

// Recycles target objects through a first-in, first-out ring. PrepareTarget fills it with inactive
// copies of a template, Take activates the oldest surviving one or makes another, and Pool
// deactivates a target and puts it back. An object is active while in play and inactive while in
// the ring, and the pool relies on that to refuse double returns.
engine::Ref<TargetPool> TargetPool::instance;

namespace {

bool ReplaysOn() {
    return Properties::instance && Properties::instance->enableReplay;
}

void RegisterWithRecorder(engine::GameObject& object) {
    if (ReplaysOn() && TargetReplayHooks::registerObject) TargetReplayHooks::registerObject(object);
}

}  // namespace

TargetPool::TargetPool() {
    instance = this;
}

TargetPool::~TargetPool() {
    // The test keeps an older pool's destruction from clearing a newer pool's registration.
    if (instance == this) instance = nullptr;
}

TargetPool::Slot TargetPool::MakeCopy() {
    engine::GameObject* object = engine::Instantiate(targetTemplate);
    if (!object) return {};
    object->SetActive(false);
    auto* poolable = object->GetComponent<ITargetPoolable>();
    if (!poolable) {
        engine::Log::Error("TargetPool: the template '" + targetTemplate.name +
                           "' has no pooled target component");
        engine::Object::Destroy(object);
        return {};
    }
    RegisterWithRecorder(*object);
    return {object, poolable};
}

void TargetPool::PrepareTarget(const engine::Prefab& target, int count) {
    targetTemplate = target;
    if (!targetTemplate) {
        engine::Log::Error("TargetPool: no template to prepare");
        return;
    }
    // count + 2: the live targets plus a spare or two for the frames in which a target is
    // returned and its replacement spawned.
    for (int i = 0; i < count + 2; ++i) {
        Slot slot = MakeCopy();
        if (!slot.object) return;
        // Uses Push directly because Pool ignores inactive objects, and a new copy is already
        // inactive.
        Push(slot.object, slot.poolable);
    }
}

TargetPool::Slot TargetPool::Take(engine::Vector3 position, engine::Vector3 scale) {
    Slot slot;
    Entry entry;
    // A pooled object may have been destroyed meanwhile. Its entry is dropped before the raw
    // poolable pointer is used, and the next oldest is tried.
    while (Pop(entry)) {
        if (engine::GameObject* object = entry.object.Get()) {
            slot = {object, entry.poolable};
            break;
        }
    }
    if (!slot.object) {
        if (!targetTemplate) {
            engine::Log::Error("TargetPool: spawn before any target was prepared");
            return {};
        }
        slot = MakeCopy();
        if (!slot.object) return {};
        if (ReplaysOn()) engine::Log::Info("Add Instance");
    }
    engine::Transform* t = slot.object->GetTransform();
    t->SetPosition(position);
    t->SetLocalScale(scale);
    slot.object->SetActive(true);
    return slot;
}

engine::GameObject* TargetPool::SpawnTarget(engine::Vector3 position, engine::Vector3 scale) {
    Slot slot = Take(position, scale);
    if (!slot.object) return nullptr;
    // Runs last because Init expects a target that is already placed, scaled and active.
    slot.poolable->Init();
    return slot.object;
}

void TargetPool::Pool(engine::GameObject* target) {
    // An inactive target counts as already returned. Queuing it twice would let two spawns share
    // one object.
    if (!target || !target->ActiveSelf()) return;
    auto* poolable = target->GetComponent<ITargetPoolable>();
    if (!poolable) return;
    target->SetActive(false);
    Push(target, poolable);
}

void TargetPool::Pool(ITargetPoolable* target) {
    // A cross-cast: ITargetPoolable is not a Component itself, but the object behind it may be.
    // Null or any other object is ignored.
    if (auto* component = dynamic_cast<engine::Component*>(target))
        Pool(component->GetGameObject());
}

void TargetPool::Push(engine::GameObject* object, ITargetPoolable* poolable) {
    // An unused ring also enters here, as 0 equals 0, so the modulo below never divides by zero.
    if (count == ring.size()) {
        // Full: unroll into a larger ring, oldest first.
        std::vector<Entry> grown;
        grown.reserve(ring.empty() ? 8 : ring.size() * 2);
        // With 8 entries and head at 3, slots 3 to 7 and then 0 to 2 move to places 0 to 7, which
        // is why head restarts at 0.
        for (size_t i = 0; i < count; ++i)
            grown.push_back(std::move(ring[(head + i) % ring.size()]));
        grown.resize(grown.capacity());
        ring = std::move(grown);
        head = 0;
    }
    // The first free slot, wrapping at the end: head 6 with 3 entries in a ring of 8 writes slot
    // 1.
    Entry& e = ring[(head + count) % ring.size()];
    e.object = object;
    e.poolable = poolable;
    ++count;
}

bool TargetPool::Pop(Entry& out) {
    if (count == 0) return false;
    Entry& e = ring[head];
    out.object = e.object;
    out.poolable = e.poolable;
    e.object.Reset();
    head = (head + 1) % ring.size();
    --count;
    return true;
}
