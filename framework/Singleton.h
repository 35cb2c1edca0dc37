// The framework's lazily created singletons: plain objects (Singleton) and scene components
// kept across scene loads (SingletonMono), both made by SingletonCreator.
#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"

namespace com::brisel::rivenmarks {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

namespace detail {
// "a::b::C" for a type.
std::string FullTypeName(const std::type_info& type);
// "C" for a type.
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

class SingletonCreator {
public:
    // Makes T through its non-public parameterless constructor (SingletonCreator must be a
    // friend of T). A public parameterless constructor does not count.
    template <class T>
    static T* CreateSingleton() {
        if constexpr (!std::is_default_constructible_v<T> && requires { new T(); }) {
            std::unique_ptr<T> obj(new T());
            obj->OnSingletonInit();
            return obj.release();
        } else {
            throw std::runtime_error("Non-public ctor() not found! in " +
                                     detail::FullTypeName(typeid(T)));
        }
    }

    // An active T already in the loaded scenes is returned unchanged; otherwise a new object
    // "[Singleton]<TypeName>" kept across scene loads is made with a T on it.
    template <class T>
    static T* CreateSingletonMono() {
        if (T* existing = engine::GameObject::FindObjectOfType<T>()) return existing;
        auto* go = engine::GameObject::Create("[Singleton]" + detail::ShortTypeName(typeid(T)));
        engine::Object::DontDestroyOnLoad(go);
        T* component = go->AddComponent<T>();
        component->OnSingletonInit();
        return component;
    }
};

template <class T>
class Singleton : public ISingleton {
public:
    static T* Instance() {
        std::lock_guard lock(mLock);
        if (!mInstance) mInstance = SingletonCreator::CreateSingleton<T>();
        return mInstance;
    }
    // Forgets the instance; the next Instance makes a new one. The old object is kept alive
    // (not deleted) so references that callers still hold stay valid.
    static void Dispose() {
        if (mInstance) Retired().emplace_back(mInstance);
        mInstance = nullptr;
    }
    void OnSingletonInit() override {}

protected:
    Singleton() = default;

private:
    static std::vector<std::unique_ptr<ISingleton>>& Retired() {
        static std::vector<std::unique_ptr<ISingleton>> retired;
        return retired;
    }
    static inline T* mInstance = nullptr;
    static inline std::mutex mLock;
};

template <class T>
class SingletonMono : public engine::Component, public ISingleton {
public:
    static T* Instance() {
        if (!mInstance) mInstance = SingletonCreator::CreateSingletonMono<T>();
        return mInstance.Get();
    }
    void OnSingletonInit() override {}

protected:
    // Destroying any T clears the cached instance. Subclasses that override call the base.
    void OnDestroy() override { mInstance.Reset(); }

private:
    static inline engine::Ref<T> mInstance;
};

}  // namespace com::brisel::rivenmarks
