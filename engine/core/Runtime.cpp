// The object registry and lifecycle: creation, activation, update lists, deferred destroys.
#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Owns the live game objects and drives their components through Awake, OnEnable, Start, the
// update calls, OnDisable and OnDestroy. Attaching a component or switching an object leads to
// Activate and Deactivate; during a build, Activate only queues the component until the outermost
// EndBuild. The update passes walk one shared list by index. Destroy queues an object, and
// ProcessDestroys empties that queue through DestroyNow, which runs the last callbacks, turns
// handles null and marks game objects for the sweep that frees them. Callbacks can change almost
// anything, so code that goes on after them holds Refs and checks its state again.
struct DelayedDestroy {
    double time;
    Ref<Object> object;
};

struct RuntimeState {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    // Update order. A deleted component leaves a null slot; slots are compacted only while no
    // pass walks the list, so indexes stay valid during a pass.
    std::vector<Component*> behaviours;
    size_t behaviourHoles = 0;
    int walking = 0;  // update-list passes in progress
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<DelayedDestroy> delayedDestroy;
    bool objectsDead = false;  // some objects are marked `dying` and wait for the sweep
    int batchDepth = 0;        // while > 0, dying objects are swept by the batch's owner
    int activeScene = 1;
    // Open BeginBuild calls; while above 0, Activate only adds to `buildQueue`.
    int buildDepth = 0;
    std::vector<Ref<Component>> buildQueue;
    std::vector<std::pair<int, std::function<void()>>> resetListeners;
    int nextListenerId = 1;
    int nextInstanceId = 1;
    // Goes up with each Activate or Deactivate call outside a claimed SetActive, even when no
    // callback runs.
    unsigned long activationVersion = 1;
    // Goes up when a component is attached and when DestroyNow is called.
    unsigned long structureVersion = 1;
    Runtime::ActivationClaim activationClaim = nullptr;
    // While a claimed SetActive runs: the object it turned on or off.
    GameObject* claimedRoot = nullptr;
};

// Never destroyed: objects still alive at exit must not run their destructors against a
// registry that static destruction already took apart.
RuntimeState& R() {
    static RuntimeState* s = new RuntimeState;
    return *s;
}

// Handles to a few objects, on the stack while they fit: activating and deactivating objects
// (as pooled targets do every few frames) then allocates nothing.
template <class T, size_t N = 8>
class SmallRefList {
public:
    // With N = 8, a count of 8 stays in `local` and a count of 9 goes to the heap. The size is
    // fixed from here on, and indexes must stay below it.
    explicit SmallRefList(size_t n) : count(n) {
        if (n > N) heap.resize(n);
    }
    Ref<T>& operator[](size_t i) { return count > N ? heap[i] : local[i]; }
    size_t size() const { return count; }

private:
    std::array<Ref<T>, N> local;
    std::vector<Ref<T>> heap;
    size_t count;
};

// Subtree in pre-order.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    // A parent comes before its children, so DestroyNow's callbacks reach the parent first.
    out.push_back(go);
    for (Transform* child : go->GetTransform()->Children())
        CollectTree(child->GetGameObject(), out);
}

// Runs one lifecycle callback. An exception is logged and ends only that callback, so one
// faulty component cannot stop the frame for every other one.
template <class Callback>
inline void Invoke(Component* c, Callback&& callback) {
    try {
        callback(c);
    } catch (const std::exception& ex) {
        Log::Exception(ex.what());
    } catch (...) {
        Log::Exception("unknown exception in a component callback");
    }
}

// While one lives, objects destroyed are swept once at its end rather than one by one.
class DestroyBatch {
public:
    DestroyBatch();
    ~DestroyBatch();
};

}  // namespace

// ---------------------------------------------------------------- Object

Object::Object() : link(std::make_shared<detail::ObjectLink>()), instanceId(R().nextInstanceId++) {
    // Every Ref to this object shares the link, so clearing `object` once turns them all null
    // together.
    link->object = this;
}

Object::~Object() {
    link->object = nullptr;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || obj->destroyRequested) return;
    if (delaySeconds > 0) {
        // destroyRequested stays false here, so a later Destroy without a delay can still come
        // first. This entry is then dropped once its Ref reads null.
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
    // Called on a child, this still marks the root and its whole tree. DestroySceneObjects looks
    // at the root's handle alone.
    Transform* root = go->GetTransform()->Root();
    std::vector<GameObject*> tree;
    CollectTree(root->GetGameObject(), tree);
    for (GameObject* g : tree) g->sceneHandle = Runtime::DontDestroyOnLoadHandle;
}

// ---------------------------------------------------------------- Component

Component::~Component() {
    // The update list must never hold a deleted component.
    auto& b = R().behaviours;
    // Only the component's own slot is cleared. It is nulled rather than erased, so later
    // components keep their index.
    if (updateSlot >= 0 && size_t(updateSlot) < b.size() && b[size_t(updateSlot)] == this) {
        b[size_t(updateSlot)] = nullptr;
        R().behaviourHoles++;
    }
}

Transform* Component::GetTransform() const {
    return gameObject ? gameObject->GetTransform() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject && gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (gameObject) Transform::NoteActivityChange(gameObject->GetTransform());
    if (!gameObject || !gameObject->ActiveInHierarchy() || destroyRequested) return;
    if (value)
        Runtime::Activate(this);
    else
        Runtime::Deactivate(this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    // Only the game object has to be active: a disabled component on an active object can still
    // start a coroutine.
    if (!gameObject || !gameObject->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (gameObject ? gameObject->Name() : std::string()) + "' is inactive!");
        return {};
    }
    return Coroutines::Start(std::move(routine), this);
}

void Component::StopCoroutine(CoroutineHandle handle) {
    Coroutines::Stop(handle);
}
void Component::StopAllCoroutines() {
    Coroutines::StopAll(this);
}

// ---------------------------------------------------------------- GameObject

GameObject* GameObject::CreateWith(std::string name, std::unique_ptr<Transform> transform,
                                   Transform* parent) {
    if (!transform) transform = std::make_unique<Transform>();
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    raw->sceneHandle = Runtime::ActiveSceneHandle();
    raw->transform = transform.get();
    transform->gameObject = raw;
    // Marked awake by hand, so Activate never calls Awake on a transform. It also bypasses Attach
    // and so stays out of the update list.
    transform->awoken = true;
    raw->components.push_back(std::move(transform));
    R().objects.push_back(std::move(go));
    // Parenting comes last, when object and transform point at each other and the registry owns
    // the object.
    if (parent) raw->transform->SetParent(parent, false);
    return raw;
}

GameObject::~GameObject() {
    // Components go before the transform, the way they were added in reverse.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

// On an active object with no build open, Awake and OnEnable run before AddComponent returns. On
// an inactive object they wait until it is activated.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject = this;
    components.push_back(std::move(c));
    ++R().structureVersion;
    if (raw->WantsUpdates()) Runtime::RegisterComponent(raw);
    if (activeInHierarchy) Runtime::Activate(raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Transform::NoteActivityChange(transform);
    Transform* p = transform->Parent();
    const bool parentActive = p ? p->GetGameObject()->activeInHierarchy : true;
    const bool now = value && parentActive;
    auto& r = R();
    // The claim is asked only when the effective state changes. Switching on a child of an
    // inactive parent sets activeSelf, but `now` is false and equals activeInHierarchy, so
    // UpdateActiveInHierarchy returns without a callback.
    if (now == activeInHierarchy || !r.activationClaim || !r.activationClaim(this, now)) {
        UpdateActiveInHierarchy(parentActive);
        return;
    }
    GameObject* outer = r.claimedRoot;
    // While this is set, Activate and Deactivate leave activationVersion alone for components at
    // or below this object. A nested claimed SetActive replaces it for its own run, and Restore
    // then puts the outer one back.
    r.claimedRoot = this;
    struct Restore {
        GameObject* outer;
        ~Restore() { R().claimedRoot = outer; }
    } restore{outer};
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf && parentActive;
    // A child whose own activeSelf is false stops here when its parent is switched, so its subtree
    // is not visited.
    if (now == activeInHierarchy) return;
    // Set before the callbacks, because Activate checks it and callbacks may read it.
    activeInHierarchy = now;
    // Handles, not pointers: callbacks may add, remove or destroy components, or this object.
    Ref<GameObject> self(this);
    SmallRefList<Component> comps(components.size());
    for (size_t i = 0; i < components.size(); ++i) comps[i] = components[i].get();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].Get();
        if (!c) continue;
        if (now) {
            if (!c->IsDestroyRequested()) Runtime::Activate(c);
        } else {
            Runtime::Deactivate(c);
            // Coroutines are stopped when the object goes inactive; SetEnabled(false) on a single
            // component does not do this.
            Coroutines::StopAll(c);
        }
        // A callback may have deleted this object or switched it back. In the second case the
        // nested call has already dealt with components and children, and going on would apply an
        // outdated state.
        if (!self || activeInHierarchy != now) return;
    }
    const auto& children = transform->Children();
    SmallRefList<Transform> kids(children.size());
    for (size_t i = 0; i < children.size(); ++i) kids[i] = children[i];
    for (size_t i = 0; i < kids.size(); ++i) {
        Transform* child = kids[i].Get();
        // A child that a callback moved to another parent is skipped. The current
        // activeInHierarchy is passed on, not `now`, because a child's callback may have switched
        // this object meanwhile.
        if (child && child->Parent() == transform)
            child->GetGameObject()->UpdateActiveInHierarchy(activeInHierarchy);
        if (!self) return;
    }
}

// An object is no longer found once Destroy has queued it, while AllObjects lists it until it is
// dying.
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

// The result is a copy, so creating objects while going through it does not disturb the loop. Its
// raw pointers can go stale once something is destroyed.
std::vector<GameObject*> GameObject::AllObjects() {
    std::vector<GameObject*> out;
    out.reserve(R().objects.size());
    for (auto& go : R().objects)
        if (go && !go->dying) out.push_back(go.get());
    return out;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate: the template '" + prefab.name + "' has no builder");
        return nullptr;
    }
    BuildScope build;
    GameObject* go = prefab.build(parent);
    // The position and rotation are set while the build scope is still open and after the builder
    // has parented the object.
    if (go) go->GetTransform()->SetPositionAndRotation(position, rotation);
    return go;
}

// Keeps the position and rotation that the builder gave the object.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate: the template '" + prefab.name + "' has no builder");
        return nullptr;
    }
    BuildScope build;
    return prefab.build(parent);
}

// ---------------------------------------------------------------- Runtime

void Runtime::CompactBehaviours() {
    auto& r = R();
    // Moving entries during a pass would make it skip or repeat components, so the holes wait for
    // a later call.
    if (r.walking > 0 || r.behaviourHoles == 0) return;
    auto& b = r.behaviours;
    size_t w = size_t(std::find(b.begin(), b.end(), nullptr) - b.begin());
    // Order is kept: [A, null, B, null, C] starts with w = 1, moves B to slot 1 and C to slot 2,
    // and ends with size 3. Each updateSlot follows, since the destructor relies on it.
    for (size_t i = w; i < b.size(); ++i)
        if (Component* c = b[i]) {
            c->updateSlot = int(w);
            b[w++] = c;
        }
    b.resize(w);
    r.behaviourHoles = 0;
}

// Deletes the objects marked dying. They leave the registry first, so their destructors see
// a consistent registry (and may even create objects).
void Runtime::SweepDeadObjects() {
    auto& r = R();
    // Inside a batch nothing is deleted here, so objects destroyed by nested calls stay allocated
    // until the outermost batch ends.
    if (!r.objectsDead || r.batchDepth > 0) return;
    r.objectsDead = false;
    std::vector<std::unique_ptr<GameObject>> dead;
    auto& objects = r.objects;
    size_t w =
        size_t(std::find_if(objects.begin(), objects.end(), [](auto& go) { return go->dying; }) -
               objects.begin());
    for (size_t i = w; i < objects.size(); ++i) {
        if (objects[i]->dying)
            dead.push_back(std::move(objects[i]));
        else
            objects[w++] = std::move(objects[i]);
    }
    objects.resize(w);
    dead.clear();
}

DestroyBatch::DestroyBatch() {
    R().batchDepth++;
}
DestroyBatch::~DestroyBatch() {
    R().batchDepth--;
    Runtime::SweepDeadObjects();
}

void Runtime::RegisterObject(GameObject*) {}

// To be called once per component: the destructor clears only the slot kept in updateSlot, so a
// second entry would outlive it.
void Runtime::RegisterComponent(Component* c) {
    auto& b = R().behaviours;
    c->updateSlot = int(b.size());
    b.push_back(c);
}

// Needs a matching EndBuild. Until the outermost one, attached components get no Awake, which lets
// a builder wire their fields first.
void Runtime::BeginBuild() {
    R().buildDepth++;
}

void Runtime::EndBuild() {
    auto& r = R();
    // Covers an EndBuild that arrives after Reset has already set the depth to 0.
    if (r.buildDepth == 0) return;
    if (--r.buildDepth > 0) return;
    std::vector<Ref<Component>> queue;
    // Taken out first, because the callbacks run below may open builds of their own and fill
    // buildQueue again.
    queue.swap(r.buildQueue);
    for (auto& ref : queue) {
        Component* c = ref.Get();
        // The object may have been switched off since queuing. A component queued twice is
        // harmless: `awoken` and `enabledActive` keep Awake and OnEnable from running again.
        if (c && c->gameObject && c->gameObject->ActiveInHierarchy()) Activate(c);
    }
}

unsigned long Runtime::ActivationVersion() {
    return R().activationVersion;
}

unsigned long Runtime::StructureVersion() {
    return R().structureVersion;
}

namespace {

// Whether a component's activation change is part of the claimed SetActive running now.
bool Claimed(const Component* c) {
    const GameObject* root = R().claimedRoot;
    if (!root) return false;
    // Walks up the parents, so the claimed object and everything below it match.
    for (const Transform* t = c->GetTransform(); t; t = t->Parent())
        if (t->GetGameObject() == root) return true;
    return false;
}

}  // namespace

void Runtime::SetActivationClaim(ActivationClaim claim) {
    R().activationClaim = claim;
}

// Awake runs at the first activation even when the component is disabled; OnEnable also needs
// `enabled`. Each flag is set before its callback, so a nested call cannot run the same callback
// again.
void Runtime::Activate(Component* c) {
    auto& r = R();
    if (!Claimed(c)) ++r.activationVersion;
    if (r.buildDepth > 0) {
        r.buildQueue.emplace_back(c);
        return;
    }
    Ref<Component> alive(c);
    if (!c->awoken) {
        c->awoken = true;
        Invoke(c, [](Component* x) { x->Awake(); });
        if (!alive) return;
    }
    // Checked after Awake, which may have disabled the component, switched off its object or asked
    // for its destruction.
    if (c->enabled && !c->enabledActive && c->gameObject->ActiveInHierarchy() &&
        !c->destroyRequested) {
        c->enabledActive = true;
        Invoke(c, [](Component* x) { x->OnEnable(); });
    }
}

void Runtime::Deactivate(Component* c) {
    if (!Claimed(c)) ++R().activationVersion;
    // OnDisable runs only after a matching OnEnable; a component that was never enabled while
    // active is passed over.
    if (c->enabledActive) {
        c->enabledActive = false;
        Invoke(c, [](Component* x) { x->OnDisable(); });
    }
}

void Runtime::RunStartAndUpdate() {
    auto& r = R();
    CompactBehaviours();
    auto& b = r.behaviours;
    r.walking++;
    // Components that become ready during Start also start this frame.
    for (size_t i = 0; i < b.size(); ++i) {
        Component* c = b[i];
        if (c && !c->started && c->enabledActive && !c->destroyRequested) {
            // Set before the call, so Start is not tried again when it throws.
            c->started = true;
            Invoke(c, [](Component* x) { x->Start(); });
        }
    }
    // The count is fixed here, so components registered during Update wait for a later pass.
    // Entries are read by index because an addition may reallocate the list.
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = b[i];
        if (c && c->started && c->enabledActive) Invoke(c, [](Component* x) { x->Update(); });
    }
    r.walking--;
}

void Runtime::RunFixedUpdate() {
    auto& r = R();
    auto& b = r.behaviours;
    r.walking++;
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = b[i];
        // `started` is set only in RunStartAndUpdate, so a new component gets no FixedUpdate
        // before its Start.
        if (c && c->started && c->enabledActive) Invoke(c, [](Component* x) { x->FixedUpdate(); });
    }
    r.walking--;
}

void Runtime::RunLateUpdate() {
    auto& r = R();
    auto& b = r.behaviours;
    r.walking++;
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = b[i];
        // No Start is made up for here: a component activated during Update joins after the next
        // RunStartAndUpdate.
        if (c && c->started && c->enabledActive) Invoke(c, [](Component* x) { x->LateUpdate(); });
    }
    r.walking--;
}

void Runtime::DestroyNow(Object* obj) {
    auto& r = R();
    ++r.structureVersion;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Callbacks of the tree may destroy parts of it again; the first call does the work.
        if (go->destroying || go->dying) return;
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        std::vector<Ref<Component>> comps;
        for (GameObject* g : tree) {
            // The whole tree is flagged before the first callback, so Find passes over its objects
            // and a nested DestroyNow on one of them returns at once.
            g->destroyRequested = true;
            g->destroying = true;
            for (auto& c : g->components) comps.emplace_back(c.get());
        }
        // Two passes, so OnDisable has gone through the tree before the first OnDestroy.
        for (auto& ref : comps)
            if (Component* c = ref.Get()) {
                c->destroyRequested = true;
                Deactivate(c);
            }
        for (auto& ref : comps)
            if (Component* c = ref.Get()) {
                Coroutines::StopAll(c);
                // A component that never had its Awake gets no OnDestroy. The transform is left
                // out because CreateWith marks it awoken without calling Awake.
                if (c->awoken && !c->destroyCalled && c != c->gameObject->GetTransform()) {
                    c->destroyCalled = true;
                    Invoke(c, [](Component* x) { x->OnDestroy(); });
                }
            }
        // While `destroying`, no object of the tree can be deleted, re-parented, or receive
        // children, so the tree is still exactly `tree`.
        go->GetTransform()->DetachFromParent();
        for (GameObject* g : tree) {
            g->dying = true;
            // Cuts the links inside the tree, so no transform points at another one that the sweep
            // may delete first.
            g->transform->children.clear();
            g->transform->parent = nullptr;
            // Handles read null from here on, even before the memory goes.
            g->Link()->object = nullptr;
            for (auto& c : g->components) c->Link()->object = nullptr;
        }
        r.objectsDead = true;
        SweepDeadObjects();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject* go = c->gameObject;
        if (!go) return;
        if (c == go->GetTransform()) {
            Log::Error("Can't destroy Transform component of '" + go->Name() +
                       "'. Destroy the game object instead.");
            // Object::Destroy may have set this. The transform lives on, so the request is
            // withdrawn.
            c->destroyRequested = false;
            return;
        }
        // The callbacks below may destroy this same component again, so the handle is checked
        // before `c` is used further.
        Ref<Component> alive(c);
        c->destroyRequested = true;
        Deactivate(c);
        Coroutines::StopAll(c);
        if (alive && c->awoken && !c->destroyCalled) {
            c->destroyCalled = true;
            Invoke(c, [](Component* x) { x->OnDestroy(); });
        }
        if (!alive) return;
        auto& list = go->components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                // Out of the list first: the destructor may look at its object's components.
                std::unique_ptr<Component> owned = std::move(*it);
                // erase invalidates `it`, hence the break; `owned` deletes the component on
                // leaving the block.
                list.erase(it);
                break;
            }
        return;
    }
    // A second call finds the link already cleared, so OnObjectDestroyed runs once per object.
    if (!obj->Link()->object) return;
    obj->destroyRequested = true;
    obj->Link()->object = nullptr;
    obj->OnObjectDestroyed();
}

void Runtime::ProcessDestroys() {
    auto& r = R();
    {
        DestroyBatch batch;
        if (!r.delayedDestroy.empty()) {
            double now = Time::TimeSinceStart();
            std::vector<DelayedDestroy> due;
            std::erase_if(r.delayedDestroy, [&](DelayedDestroy& d) {
                if (!d.object) return true;
                // Destroy(obj, 2) at time 10 stores 12: the entry is kept at 11.9 and taken at 12.
                if (d.time > now) return false;
                due.push_back(d);
                return true;
            });
            // With no delay these go to pendingDestroy, so the loop below handles them in this
            // same call.
            for (auto& d : due) Object::Destroy(d.object.Get());
        }
        // OnDestroy may destroy more; keep going until nothing is pending.
        while (!r.pendingDestroy.empty()) {
            std::vector<Ref<Object>> batchList;
            // Swapped out because callbacks may append to pendingDestroy during the walk. An
            // object already gone with its parent reads null and is skipped.
            batchList.swap(r.pendingDestroy);
            for (auto& ref : batchList)
                if (Object* o = ref.Get()) DestroyNow(o);
        }
    }
    // Comes after the batch has ended, when its sweep has deleted the components and left their
    // slots null.
    CompactBehaviours();
}

int Runtime::ActiveSceneHandle() {
    return R().activeScene;
}
void Runtime::SetActiveSceneHandle(int handle) {
    R().activeScene = handle;
}

void Runtime::DestroySceneObjects() {
    {
        DestroyBatch batch;
        // Roots are enough, as DestroyNow takes their children along. They are gathered as Refs
        // first, since a callback may destroy a later root or add objects to the registry.
        std::vector<Ref<GameObject>> roots;
        for (auto& go : R().objects)
            if (!go->dying && !go->GetTransform()->Parent() &&
                go->SceneHandle() != DontDestroyOnLoadHandle)
                roots.emplace_back(go.get());
        for (auto& ref : roots)
            if (GameObject* go = ref.Get()) DestroyNow(go);
    }
    // Carries out the destroys that those callbacks asked for.
    ProcessDestroys();
}

void Runtime::Reset() {
    auto& r = R();
    {
        DestroyBatch batch;
        // Everything goes, also objects kept across scene loads; and objects that callbacks
        // create while the others go.
        for (int round = 0; round < 8 && !r.objects.empty(); ++round) {
            std::vector<Ref<GameObject>> roots;
            for (auto& go : r.objects)
                if (!go->dying && !go->GetTransform()->Parent()) roots.emplace_back(go.get());
            // The open batch keeps dying objects in the registry, so `objects` does not empty
            // meanwhile. The loop ends when no live root is left, or after 8 rounds if callbacks
            // keep creating objects.
            if (roots.empty()) break;
            for (auto& ref : roots)
                if (GameObject* go = ref.Get()) DestroyNow(go);
        }
    }
    r.pendingDestroy.clear();
    r.delayedDestroy.clear();
    // Has to come before CompactBehaviours, which does nothing while a pass counts as running.
    r.walking = 0;
    CompactBehaviours();
    r.buildDepth = 0;
    r.buildQueue.clear();
    Coroutines::Clear();
    SceneManager::Clear();
    Frame::ClearHooks();
    Time::Reset();
    LayerMask::ResetNames();
    r.activeScene = 1;
    // A copy, so a listener may add or remove listeners. They run last and find the state above
    // already reset.
    auto listeners = r.resetListeners;
    for (auto& [id, l] : listeners) l();
}

int Runtime::AddResetListener(std::function<void()> listener) {
    int id = R().nextListenerId++;
    R().resetListeners.emplace_back(id, std::move(listener));
    return id;
}

void Runtime::RemoveResetListener(int id) {
    std::erase_if(R().resetListeners, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
