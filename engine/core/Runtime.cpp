// The object registry and lifecycle: creation, activation, update lists, deferred destroys.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct DelayedDestroy {
    double time;
    Ref<Object> object;
};

struct RuntimeState {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Component*> behaviours;                // update order; null slots are dead
    bool behaviourHoles = false;
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<DelayedDestroy> delayedDestroy;
    bool objectsDead = false;
    int activeScene = 1;
    int buildDepth = 0;
    std::vector<Ref<Component>> buildQueue;
    std::vector<std::pair<int, std::function<void()>>> resetListeners;
    int nextListenerId = 1;
    int nextInstanceId = 1;
};

RuntimeState& R() {
    static RuntimeState s;
    return s;
}

// Subtree in pre-order.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->GetTransform()->Children()) CollectTree(child->GetGameObject(), out);
}

}  // namespace

// ---------------------------------------------------------------- Object

Object::Object() : link(std::make_shared<detail::ObjectLink>()), instanceId(R().nextInstanceId++) {
    link->object = this;
}

Object::~Object() { link->object = nullptr; }

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || obj->destroyRequested) return;
    if (delaySeconds > 0) {
        R().delayedDestroy.push_back({Time::TimeSinceStart() + delaySeconds, Ref<Object>(obj)});
        return;
    }
    obj->destroyRequested = true;
    R().pendingDestroy.emplace_back(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj) Runtime::DestroyNow(obj);
}

void Object::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->GetTransform()->Root();
    std::vector<GameObject*> tree;
    CollectTree(root->GetGameObject(), tree);
    for (GameObject* g : tree) g->sceneHandle = Runtime::DontDestroyOnLoadHandle;
}

// ---------------------------------------------------------------- Component

Component::~Component() {
    // The update list must never hold a deleted component.
    auto& b = R().behaviours;
    for (auto& slot : b)
        if (slot == this) {
            slot = nullptr;
            R().behaviourHoles = true;
        }
}

Transform* Component::GetTransform() const { return gameObject ? gameObject->GetTransform() : nullptr; }

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject && gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!gameObject || !gameObject->ActiveInHierarchy() || destroyRequested) return;
    if (value)
        Runtime::Activate(this);
    else
        Runtime::Deactivate(this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    if (!gameObject || !gameObject->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (gameObject ? gameObject->Name() : std::string()) + "' is inactive!");
        return {};
    }
    return Coroutines::Start(std::move(routine), this);
}

void Component::StopCoroutine(CoroutineHandle handle) { Coroutines::Stop(handle); }
void Component::StopAllCoroutines() { Coroutines::StopAll(this); }

// ---------------------------------------------------------------- GameObject

GameObject* GameObject::CreateWith(std::string name, std::unique_ptr<Transform> transform,
                                   Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    raw->sceneHandle = Runtime::ActiveSceneHandle();
    raw->transform = transform.get();
    transform->gameObject = raw;
    transform->awoken = true;
    raw->components.push_back(std::move(transform));
    R().objects.push_back(std::move(go));
    if (parent) raw->transform->SetParent(parent, false);
    return raw;
}

GameObject::~GameObject() {
    // Components go before the transform, the way they were added in reverse.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject = this;
    components.push_back(std::move(c));
    if (raw->WantsUpdates()) Runtime::RegisterComponent(raw);
    if (activeInHierarchy) Runtime::Activate(raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Transform* p = transform->Parent();
    UpdateActiveInHierarchy(p ? p->GetGameObject()->activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf && parentActive;
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Copy: callbacks may add components.
    std::vector<Component*> comps;
    for (auto& c : components) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->IsDestroyRequested() && now) continue;
        if (now)
            Runtime::Activate(c);
        else {
            Runtime::Deactivate(c);
            Coroutines::StopAll(c);
        }
    }
    std::vector<Transform*> kids = transform->Children();
    for (Transform* child : kids) {
        Ref<Transform> alive(child);
        if (alive) child->GetGameObject()->UpdateActiveInHierarchy(activeInHierarchy);
    }
}

GameObject* GameObject::Find(std::string_view n) {
    for (auto& go : R().objects)
        if (!go->destroyRequested && go->activeInHierarchy && go->name == n) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (auto& go : R().objects)
        if (!go->destroyRequested && go->activeInHierarchy && go->tag == t) out.push_back(go.get());
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (auto& go : R().objects)
        if (!go->destroyRequested && go->activeInHierarchy && go->tag == t) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::AllObjects() {
    std::vector<GameObject*> out;
    out.reserve(R().objects.size());
    for (auto& go : R().objects)
        if (go) out.push_back(go.get());
    return out;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate: the template '" + prefab.name + "' has no builder");
        return nullptr;
    }
    Runtime::BeginBuild();
    GameObject* go = prefab.build(parent);
    if (go) go->GetTransform()->SetPositionAndRotation(position, rotation);
    Runtime::EndBuild();
    return go;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate: the template '" + prefab.name + "' has no builder");
        return nullptr;
    }
    Runtime::BeginBuild();
    GameObject* go = prefab.build(parent);
    Runtime::EndBuild();
    return go;
}

// ---------------------------------------------------------------- Runtime

void Runtime::RegisterObject(GameObject*) {}

void Runtime::RegisterComponent(Component* c) { R().behaviours.push_back(c); }

void Runtime::BeginBuild() { R().buildDepth++; }

void Runtime::EndBuild() {
    auto& r = R();
    if (r.buildDepth == 0) return;
    if (--r.buildDepth > 0) return;
    std::vector<Ref<Component>> queue;
    queue.swap(r.buildQueue);
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (c && c->gameObject && c->gameObject->ActiveInHierarchy()) Activate(c);
    }
}

void Runtime::Activate(Component* c) {
    auto& r = R();
    if (r.buildDepth > 0) {
        r.buildQueue.emplace_back(c);
        return;
    }
    if (!c->awoken) {
        c->awoken = true;
        c->Awake();
    }
    if (c->enabled && !c->enabledActive && c->gameObject->ActiveInHierarchy() &&
        !c->destroyRequested) {
        c->enabledActive = true;
        c->OnEnable();
    }
}

void Runtime::Deactivate(Component* c) {
    if (c->enabledActive) {
        c->enabledActive = false;
        c->OnDisable();
    }
}

void Runtime::RunStartAndUpdate() {
    auto& b = R().behaviours;
    // Components that become ready during Start also start this frame.
    for (size_t i = 0; i < b.size(); ++i) {
        Component* c = b[i];
        if (c && !c->started && c->enabledActive && !c->destroyRequested) {
            c->started = true;
            c->Start();
        }
    }
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = b[i];
        if (c && c->started && c->enabledActive) c->Update();
    }
}

void Runtime::RunFixedUpdate() {
    auto& b = R().behaviours;
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = b[i];
        if (c && c->started && c->enabledActive) c->FixedUpdate();
    }
}

void Runtime::RunLateUpdate() {
    auto& b = R().behaviours;
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = b[i];
        if (c && c->started && c->enabledActive) c->LateUpdate();
    }
}

void Runtime::DestroyNow(Object* obj) {
    auto& r = R();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        std::vector<Ref<Component>> comps;
        for (GameObject* g : tree) {
            g->destroyRequested = true;
            for (auto& c : g->components) comps.emplace_back(c.get());
        }
        for (auto& ref : comps)
            if (Component* c = ref.Get()) {
                c->destroyRequested = true;
                Deactivate(c);
            }
        for (auto& ref : comps)
            if (Component* c = ref.Get()) {
                Coroutines::StopAll(c);
                if (c->awoken && c != c->gameObject->GetTransform()) c->OnDestroy();
            }
        // Callbacks may have destroyed part of the tree already.
        std::vector<GameObject*> alive;
        for (GameObject* g : tree)
            if (Ref<GameObject>(g)) alive.push_back(g);
        if (alive.empty() || alive.front() != go) return;
        go->GetTransform()->DetachFromParent();
        for (GameObject* g : alive) {
            g->dying = true;
            g->transform->children.clear();
            g->transform->parent = nullptr;
        }
        for (auto& owned : r.objects)
            if (owned && owned->dying) owned.reset();
        r.objectsDead = true;
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject* go = c->gameObject;
        if (!go) return;
        if (c == go->GetTransform()) {
            Log::Error("Can't destroy Transform component of '" + go->Name() +
                       "'. Destroy the game object instead.");
            c->destroyRequested = false;
            return;
        }
        c->destroyRequested = true;
        Deactivate(c);
        Coroutines::StopAll(c);
        if (c->awoken) c->OnDestroy();
        auto& list = go->components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                list.erase(it);
                break;
            }
    }
}

void Runtime::ProcessDestroys() {
    auto& r = R();
    if (!r.delayedDestroy.empty()) {
        double now = Time::TimeSinceStart();
        std::vector<DelayedDestroy> due;
        std::erase_if(r.delayedDestroy, [&](DelayedDestroy& d) {
            if (!d.object) return true;
            if (d.time > now) return false;
            due.push_back(d);
            return true;
        });
        for (auto& d : due) Object::Destroy(d.object.Get());
    }
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!r.pendingDestroy.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(r.pendingDestroy);
        for (auto& ref : batch)
            if (Object* o = ref.Get()) DestroyNow(o);
    }
    if (r.objectsDead) {
        std::erase_if(r.objects, [](auto& p) { return !p; });
        r.objectsDead = false;
    }
    if (r.behaviourHoles) {
        std::erase(r.behaviours, nullptr);
        r.behaviourHoles = false;
    }
}

int Runtime::ActiveSceneHandle() { return R().activeScene; }
void Runtime::SetActiveSceneHandle(int handle) { R().activeScene = handle; }

void Runtime::DestroySceneObjects() {
    std::vector<Ref<GameObject>> roots;
    for (auto& go : R().objects)
        if (go && !go->GetTransform()->Parent() && go->SceneHandle() != DontDestroyOnLoadHandle)
            roots.emplace_back(go.get());
    for (auto& ref : roots)
        if (GameObject* go = ref.Get()) DestroyNow(go);
    ProcessDestroys();
}

void Runtime::Reset() {
    auto& r = R();
    // Everything goes, also objects kept across scene loads.
    std::vector<Ref<GameObject>> roots;
    for (auto& go : r.objects)
        if (go && !go->GetTransform()->Parent()) roots.emplace_back(go.get());
    for (auto& ref : roots)
        if (GameObject* go = ref.Get()) DestroyNow(go);
    r.pendingDestroy.clear();
    r.delayedDestroy.clear();
    ProcessDestroys();
    r.buildDepth = 0;
    r.buildQueue.clear();
    Coroutines::Clear();
    SceneManager::Clear();
    Frame::ClearHooks();
    Time::Reset();
    r.activeScene = 1;
    auto listeners = r.resetListeners;
    for (auto& [id, l] : listeners) l();
}

int Runtime::AddResetListener(std::function<void()> listener) {
    int id = R().nextListenerId++;
    R().resetListeners.emplace_back(id, std::move(listener));
    return id;
}

}  // namespace engine
