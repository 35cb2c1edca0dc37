// RMAppState: turns the platform's focus and pause notifications into background and
// foreground events on the event bus, and runs the callbacks bound to them.
#include "framework/RMAppState.h"

#include <vector>

#include "engine/core/Log.h"

namespace com::brisel::rivenmarks {

void RMAppState::Awake() {
    auto* bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::APP_ISBACKGROUND,
                   OnEvent::Bind(this, &RMAppState::OnGameInBackground),
                   TEventLayer::LayerEnum::KERNEL_EVT);
    bus->Subscribe(TGlobalEvents::APP_ISFOCUS, OnEvent::Bind(this, &RMAppState::OnGameIsFocused),
                   TEventLayer::LayerEnum::KERNEL_EVT);
    hook.Attach(this);
}

void RMAppState::OnDestroy() {
    SingletonMono::OnDestroy();
    hook.Detach();
    auto* bus = GameEventMgr::Instance();
    bus->Unsubscribe(TGlobalEvents::APP_ISBACKGROUND,
                     OnEvent::Bind(this, &RMAppState::OnGameInBackground),
                     TEventLayer::LayerEnum::KERNEL_EVT);
    bus->Unsubscribe(TGlobalEvents::APP_ISFOCUS, OnEvent::Bind(this, &RMAppState::OnGameIsFocused),
                     TEventLayer::LayerEnum::KERNEL_EVT);
    OnGameInBackgroudEvents.Clear();
    OnGameIsFocusedEvents.Clear();
}

void RMAppState::BindEvent_OnGameInBackgroud(std::function<void()> action,
                                             const std::string& eventName) {
    OnGameInBackgroudEvents.SetItem(eventName, std::move(action));
}

void RMAppState::BindEvent_OnGameIsFocused(std::function<void()> action,
                                           const std::string& eventName) {
    OnGameIsFocusedEvents.SetItem(eventName, std::move(action));
}

void RMAppState::UnBindEvent(const std::string& eventName) {
    OnGameInBackgroudEvents.Remove(eventName);
    OnGameIsFocusedEvents.Remove(eventName);
}

void RMAppState::OnApplicationPause(bool pause) {
    isPause = pause;
}

void RMAppState::OnApplicationFocus(bool focus) {
    isFocus = focus;
    auto* bus = GameEventMgr::Instance();
    if (isFocus && isPause)
        bus->Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::LayerEnum::KERNEL_EVT);
    // Read again: a foreground callback may have changed the state.
    if (isPause && !isFocus)
        bus->Send(TGlobalEvents::APP_ISBACKGROUND, TEventLayer::LayerEnum::KERNEL_EVT);
}

void RMAppState::OnGameInBackground(int, const EventParams&) {
    engine::Log::Info("[RMAppState]应用切入到了后台");
    RunCallbacks(OnGameInBackgroudEvents);
}

void RMAppState::OnGameIsFocused(int, const EventParams&) {
    engine::Log::Info("[RMAppState]应用回到了前台");
    RunCallbacks(OnGameIsFocusedEvents);
}

void RMAppState::RunCallbacks(const CallbackMap& callbacks) {
    // A callback may bind or unbind others; walking a snapshot of the names keeps the walk
    // valid, and looking each one up again skips those unbound meanwhile.
    std::vector<std::string> names;
    for (const auto& pair : callbacks) names.push_back(pair.key);
    for (const auto& name : names) {
        std::function<void()> action;
        if (callbacks.TryGetValue(name, action) && action) action();
    }
}

}  // namespace com::brisel::rivenmarks
