// Base of every engine object, and Ref<T>: a handle that reads null once its object is gone.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

class Object;
class GameObject;

namespace detail {
// Shared between an object and every Ref to it; the object clears `object` when it is deleted.
struct ObjectLink {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId; }
    // True once Destroy was called, even before the end of the frame removes the object.
    bool IsDestroyRequested() const { return destroyRequested; }

    // Deferred to the end of the frame (or `delaySeconds` of scaled time later).
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // Destroys now, with OnDisable and OnDestroy; for tests and tear-down.
    static void DestroyImmediate(Object* obj);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    const std::shared_ptr<detail::ObjectLink>& Link() const { return link; }

protected:
    friend class Runtime;
    friend class GameObject;
    // Objects that are neither game objects nor components (materials, textures...) belong to
    // whoever made them. When one is destroyed, every Ref to it reads null from then on and
    // this runs, so the owner can let go of it; the memory stays the owner's.
    virtual void OnObjectDestroyed() {}
    bool destroyRequested = false;

private:
    std::shared_ptr<detail::ObjectLink> link;
    int instanceId;
};

// A weak handle. Dereferencing a Ref whose object was destroyed gives nullptr, never a
// dangling pointer. T must be complete where a Ref is made from a pointer; reading one (Get,
// ->, bool) works with T only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : ptr(obj) {
        if (obj) link = static_cast<const Object*>(obj)->Link();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return link && link->object ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        link.reset();
        ptr = nullptr;
    }

private:
    std::shared_ptr<detail::ObjectLink> link;
    T* ptr = nullptr;  // valid only while link->object is set
};

}  // namespace engine
