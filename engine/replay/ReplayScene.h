// ReplayScene: the recordable objects of a recording or a playback, by stable ids.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/replay/ReplayObject.h"
#include "engine/replay/ReplayRecordableBehaviour.h"

namespace engine {

// Ids count from 1 in registration order and are never reused, so registering the same
// objects in the same order gives the same ids. A recording keeps watching its scene: objects
// registered after it began are recorded as spawned (playback recreates them from their
// ReplayObject::prefabId), and objects unregistered or destroyed as gone.
class ReplayScene {
public:
    struct Entry {
        uint32_t id = 0;
        Ref<GameObject> object;
        std::string prefabId;  // as the object's ReplayObject held it at registration
        // The recorded parts, fixed at registration (see ReplayObject).
        std::vector<Ref<ReplayRecordableBehaviour>> behaviours;
    };

    // Every object of the active scene whose root carries a ReplayObject, inactive ones too,
    // registered in creation order.
    static std::shared_ptr<ReplayScene> FromActiveScene();

    // False when the object has no ReplayObject, is already registered or is being destroyed.
    bool Register(GameObject& object);
    // False when it was not registered.
    bool Unregister(GameObject& object);
    // 0 when not registered.
    uint32_t IdOf(const GameObject& object) const;
    GameObject* Find(uint32_t id) const;

    // Registered objects still alive.
    int Count() const;
    bool IsEmpty() const { return Count() == 0; }
    // Registered objects still alive, in id order; copies, so registering while walking them
    // is safe.
    std::vector<Entry> LiveEntries() const;

    // Templates that playback instantiates for spawned objects, by prefab id.
    void RegisterPrefab(std::string prefabId, Prefab prefab);
    const Prefab* FindPrefab(std::string_view prefabId) const;

    // The recorded parts of an object (see ReplayObject), for registration and playback.
    static std::vector<Ref<ReplayRecordableBehaviour>> CollectBehaviours(GameObject& root);

private:
    void PruneDead();

    std::vector<Entry> entries;  // id order
    uint32_t nextId = 1;
    std::map<std::string, Prefab, std::less<>> prefabs;
};

}  // namespace engine
