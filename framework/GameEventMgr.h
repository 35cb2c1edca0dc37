// The framework's publish/subscribe event bus: handlers by (event id, event layer).
#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "framework/Singleton.h"

namespace com::brisel::rivenmarks {

struct TEventLayer {
    enum class LayerEnum {
        KERNEL_EVT = 0,
        UI_EVT = 1,
        AUDIO_EVT = 2,
        GAMEPLAY_EVT = 3,
        RIVENMARKS_INTERNAL = 4,
    };
    static constexpr int maxEventCount = 65536;
};

enum class TGlobalEvents {
    PAUSE_GAME = 1000,
    LIVE_GAME = 1001,
    APP_ISBACKGROUND = 1002,
    APP_ISFOCUS = 1003,
    UI_LOCALIZE = 1004,
};
// The value's name, for log lines ("PAUSE_GAME"); unnamed values give their number.
std::string EnumName(TGlobalEvents e);

using EventParams = std::vector<std::any>;

// A handler. Two handlers are equal when they are the same method on the same object (or the
// same free function); handlers made from a lambda compare equal only to their own copies.
class OnEvent {
public:
    OnEvent() = default;
    template <class C>
    static OnEvent Bind(C* target, void (C::*method)(int, const EventParams&)) {
        OnEvent e;
        e.fn = [target, method](int key, const EventParams& p) { (target->*method)(key, p); };
        e.target = target;
        static_assert(sizeof(method) <= sizeof(e.method));
        std::memcpy(e.method.data(), &method, sizeof(method));
        return e;
    }
    static OnEvent FromFunction(void (*function)(int, const EventParams&));
    // A one-off handler; equal only to copies of itself.
    static OnEvent From(std::function<void(int, const EventParams&)> function);

    void operator()(int key, const EventParams& params) const { fn(key, params); }
    bool operator==(const OnEvent& o) const {
        return target == o.target && method == o.method && identity == o.identity;
    }
    explicit operator bool() const { return bool(fn); }

private:
    std::function<void(int, const EventParams&)> fn;
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    std::shared_ptr<int> identity;  // set for lambda handlers
};

// Components that subscribe their handlers when created and unsubscribe them when destroyed.
class IGameEventReceiver {
public:
    virtual ~IGameEventReceiver() = default;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;
};
class IGameEventSender {
public:
    virtual ~IGameEventSender() = default;
};
class TGameEventMgrSettings {};

class GameEventMgr : public Singleton<GameEventMgr> {
public:
    // The handlers of one combined key, in subscription order. The list stays valid while it
    // is walked and changed: a handler may remove itself or others, or add new ones.
    class ListenerWrap {
    public:
        bool Add(const OnEvent& listener);
        void Remove(const OnEvent& listener);
        bool Fire(int key, const EventParams& param);
        size_t Count() const;

    private:
        struct Node {
            OnEvent handler;
            std::shared_ptr<Node> next;
            Node* prev = nullptr;
        };
        std::shared_ptr<Node> head;
        Node* tail = nullptr;
    };

    template <class T>
    bool Subscribe(T key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
        int id = static_cast<int>(key);
        if (id > TEventLayer::maxEventCount) return OverLimit(NameOf(key));
        auto& wrap = mAllListenerMap[CombinedKey(id, layer)];
        if (!wrap.Add(fun)) {
            engine::Log::Info("Already Register Same Event:" + NameOf(key));
            return false;
        }
        return true;
    }

    template <class T>
    void Unsubscribe(T key, const OnEvent& fun, TEventLayer::LayerEnum layer) {
        auto it = mAllListenerMap.find(CombinedKey(static_cast<int>(key), layer));
        if (it != mAllListenerMap.end()) it->second.Remove(fun);
    }

    // True when the pair has a handler list (even an emptied one). A handler's exception
    // leaves Send at once and reaches the caller.
    template <class T>
    bool Send(T key, TEventLayer::LayerEnum layer, const EventParams& param = {}) {
        int id = static_cast<int>(key);
        if (id > TEventLayer::maxEventCount) return OverLimit(NameOf(key));
        int combined = CombinedKey(id, layer);
        auto it = mAllListenerMap.find(combined);
        if (it == mAllListenerMap.end()) return false;
        // The map node stays put while handlers subscribe other keys (rehash keeps nodes).
        return it->second.Fire(combined, param);
    }

    void CleanUp(TEventLayer::LayerEnum layer);
    void CleanUpAll();
    void InitModule() {}

    static int CombinedKey(int id, TEventLayer::LayerEnum layer) {
        return int(unsigned(layer) * unsigned(TEventLayer::maxEventCount) + unsigned(id));
    }

private:
    friend class SingletonCreator;
    GameEventMgr();
    bool OverLimit(const std::string& name);
    template <class T>
    static std::string NameOf(T key) {
        if constexpr (requires { EnumName(key); })
            return EnumName(key);
        else
            return std::to_string(static_cast<long long>(key));
    }

    std::unordered_map<int, ListenerWrap> mAllListenerMap;
};

}  // namespace com::brisel::rivenmarks
