// GameObject: a named scene object with a tag, a layer, an active flag and components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or under `parent`, in the parent's scene).
    // TTransform lets UI objects carry a RectTransform. A null transform gets a plain one.
    template <class TTransform = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWith(std::move(name), std::make_unique<TTransform>(), parent);
    }
    static GameObject* CreateWith(std::string name, std::unique_ptr<Transform> transform,
                                  Transform* parent);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform* GetTransform() const { return transform; }
    template <class T>
    T* GetTransformAs() const {
        return CachedCast<T>(transform);
    }
    int SceneHandle() const { return sceneHandle; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = CachedCast<T>(c.get()); t) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform->Children())
            if (auto* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform; t; t = t->Parent())
            if (auto* c = t->GetGameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Active objects only, in creation order.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* FindWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* go : AllObjects()) {
            if (!includeInactive && !go->activeInHierarchy) continue;
            for (auto& c : go->components)
                if (auto* t = CachedCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* go : AllObjects()) {
            if (!includeInactive && !go->activeInHierarchy) continue;
            for (auto& c : go->components)
                if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Every live object of every loaded scene, in creation order.
    static std::vector<GameObject*> AllObjects();

private:
    friend class Runtime;
    friend class Transform;
    friend class Object;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto& c : components)
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        for (Transform* child : transform->Children())
            child->GetGameObject()->CollectInChildren(out, includeInactive);
    }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroying = false;  // its OnDisable/OnDestroy callbacks are running
    bool dying = false;       // being deleted by the runtime
    int sceneHandle = 0;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

// A template: a builder that makes a fresh object tree, the way an editor template would be
// cloned. Builders wire fields and nothing else.
struct Prefab {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
    explicit operator bool() const { return bool(build); }
};

// Makes a copy of a template at a position and rotation (world space), under `parent`.
GameObject* Instantiate(const Prefab& prefab, Vector3 position = Vector3::zero(),
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent);

}  // namespace engine
