#include "framework/GameEventMgr.h"

namespace com::brisel::rivenmarks {

std::string EnumName(TGlobalEvents e) {
    switch (e) {
        case TGlobalEvents::PAUSE_GAME: return "PAUSE_GAME";
        case TGlobalEvents::LIVE_GAME: return "LIVE_GAME";
        case TGlobalEvents::APP_ISBACKGROUND: return "APP_ISBACKGROUND";
        case TGlobalEvents::APP_ISFOCUS: return "APP_ISFOCUS";
        case TGlobalEvents::UI_LOCALIZE: return "UI_LOCALIZE";
    }
    return std::to_string(int(e));
}

OnEvent OnEvent::FromFunction(void (*function)(int, const EventParams&)) {
    OnEvent e;
    e.fn = function;
    e.target = nullptr;
    static_assert(sizeof(function) <= sizeof(e.method));
    std::memcpy(e.method.data(), &function, sizeof(function));
    return e;
}

OnEvent OnEvent::From(std::function<void(int, const EventParams&)> function) {
    OnEvent e;
    e.fn = std::move(function);
    e.identity = std::make_shared<int>(0);
    return e;
}

bool GameEventMgr::ListenerWrap::Add(const OnEvent& listener) {
    for (Node* n = head.get(); n; n = n->next.get())
        if (n->handler == listener) return false;
    auto node = std::make_shared<Node>();
    node->handler = listener;
    node->prev = tail;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node.get();
    return true;
}

void GameEventMgr::ListenerWrap::Remove(const OnEvent& listener) {
    for (Node* n = head.get(); n; n = n->next.get()) {
        if (!(n->handler == listener)) continue;
        // Keep the node alive until it is unlinked; a walker may still hold it.
        std::shared_ptr<Node> self = n->prev ? n->prev->next : head;
        std::shared_ptr<Node> next = n->next;
        if (n->prev)
            n->prev->next = next;
        else
            head = next;
        if (next)
            next->prev = n->prev;
        else
            tail = n->prev;
        // A removed node has no successor, so a walk standing on it falls back to the one it
        // remembered before calling the handler.
        n->next.reset();
        n->prev = nullptr;
        return;
    }
}

bool GameEventMgr::ListenerWrap::Fire(int key, const EventParams& param) {
    std::shared_ptr<Node> node = head;
    while (node) {
        std::shared_ptr<Node> remembered = node->next;
        // A copy: the handler may remove its own node.
        OnEvent handler = node->handler;
        handler(key, param);
        node = node->next ? node->next : remembered;
    }
    return true;
}

size_t GameEventMgr::ListenerWrap::Count() const {
    size_t n = 0;
    for (Node* p = head.get(); p; p = p->next.get()) n++;
    return n;
}

GameEventMgr::GameEventMgr() { mAllListenerMap.reserve(50); }

bool GameEventMgr::OverLimit(const std::string& name) {
    engine::Log::Info("键值超出TEventLayer的极限范围:" + name);
    return false;
}

void GameEventMgr::CleanUp(TEventLayer::LayerEnum layer) {
    int first = CombinedKey(0, layer);
    // Both ends included, as the bus has always done.
    for (int k = first; k <= first + TEventLayer::maxEventCount; ++k) mAllListenerMap.erase(k);
}

void GameEventMgr::CleanUpAll() {
    mAllListenerMap = {};
    mAllListenerMap.reserve(50);
}

}  // namespace com::brisel::rivenmarks
