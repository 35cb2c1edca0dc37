// ReplayScene: registration order, ids, liveness and the template table.
#include "engine/replay/ReplayScene.h"

#include <algorithm>

#include "engine/core/Frame.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Keeps registered objects in a vector ordered by id and answers lookups by walking it. Register
// snapshots an object's template id and behaviours under the next id. Alive decides what Count and
// LiveEntries report, so an object leaves both as soon as its destruction is requested, while its
// entry stays until it is unregistered or a later Register prunes it after deletion.
bool Alive(const ReplayScene::Entry& e) {
    GameObject* go = e.object.Get();
    return go && !go->IsDestroyRequested();
}

void Collect(GameObject& go, bool isRoot, std::vector<Ref<ReplayRecordableBehaviour>>& out) {
    // The root normally carries a marker itself, so only descendants are tested. A marked child
    // ends the walk there, which leaves out its whole subtree.
    if (!isRoot && go.GetComponent<ReplayObject>()) return;
    for (ReplayRecordableBehaviour* b : go.GetComponents<ReplayRecordableBehaviour>())
        out.emplace_back(b);
    for (Transform* child : go.GetTransform()->Children())
        Collect(*child->GetGameObject(), false, out);
}

}  // namespace

std::shared_ptr<ReplayScene> ReplayScene::FromActiveScene() {
    auto scene = std::make_shared<ReplayScene>();
    int active = Runtime::ActiveSceneHandle();
    for (GameObject* go : GameObject::AllObjects())
        if (go->SceneHandle() == active && go->GetComponent<ReplayObject>()) scene->Register(*go);
    return scene;
}

std::vector<Ref<ReplayRecordableBehaviour>> ReplayScene::CollectBehaviours(GameObject& root) {
    std::vector<Ref<ReplayRecordableBehaviour>> out;
    Collect(root, true, out);
    return out;
}

bool ReplayScene::Register(GameObject& object) {
    ReplayObject* marker = object.GetComponent<ReplayObject>();
    // Ids start at 1, so 0 from IdOf can only mean that the object is not registered yet.
    if (!marker || object.IsDestroyRequested() || IdOf(object) != 0) return false;
    // Pruning does not free ids, because nextId only goes up: with 1, 2 and 3 given out and 2
    // deleted, the next object gets 4, and appending it keeps the vector in id order.
    PruneDead();
    Entry e;
    e.id = nextId++;
    e.object = &object;
    e.prefabId = marker->prefabId;
    e.behaviours = CollectBehaviours(object);
    entries.push_back(std::move(e));
    return true;
}

bool ReplayScene::Unregister(GameObject& object) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.object.Get() == &object; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

uint32_t ReplayScene::IdOf(const GameObject& object) const {
    for (const Entry& e : entries)
        if (e.object.Get() == &object) return e.id;
    return 0;
}

// Unlike LiveEntries, this also returns an object whose destruction is requested. Null means
// either an unknown id or an object already deleted.
GameObject* ReplayScene::Find(uint32_t id) const {
    for (const Entry& e : entries)
        if (e.id == id) return e.object.Get();
    return nullptr;
}

int ReplayScene::Count() const {
    return int(std::count_if(entries.begin(), entries.end(), Alive));
}

std::vector<ReplayScene::Entry> ReplayScene::LiveEntries() const {
    std::vector<Entry> out;
    for (const Entry& e : entries)
        if (Alive(e)) out.push_back(e);
    return out;
}

void ReplayScene::RegisterPrefab(std::string prefabId, Prefab prefab) {
    prefabs[std::move(prefabId)] = std::move(prefab);
}

const Prefab* ReplayScene::FindPrefab(std::string_view prefabId) const {
    auto it = prefabs.find(prefabId);
    // A template that tests false counts as missing. The pointer refers to the map's own value, so
    // registering the same id again changes what it points to.
    return it != prefabs.end() && it->second ? &it->second : nullptr;
}

void ReplayScene::PruneDead() {
    // Objects already deleted can never come back; destroy-requested ones may still be
    // unregistered by their owner this frame, so they stay until they are gone.
    std::erase_if(entries, [](const Entry& e) { return !e.object.Get(); });
}

}  // namespace engine
