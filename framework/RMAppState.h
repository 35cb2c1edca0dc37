// RMAppState: tells named callbacks when the app goes to the background and when it comes back.
#pragma once

#include <functional>
#include <string>

#include "framework/ApplicationHook.h"
#include "framework/GameEventMgr.h"
#include "framework/Singleton.h"
#include "framework/collections/SerializableDictionary.h"

namespace com::brisel::rivenmarks {

class RMAppState : public SingletonMono<RMAppState> {
public:
    // Callbacks by name, run in the order their names were first bound.
    class CallbackMap : public SerializableDictionary<std::string, std::function<void()>> {
    public:
        CallbackMap() = default;
    };

    // Does nothing: calling it through Instance() makes sure the component exists.
    void Initialize() {}

    // Stores `action` under `eventName`, replacing an earlier callback of that name.
    void BindEvent_OnGameInBackgroud(std::function<void()> action, const std::string& eventName);
    void BindEvent_OnGameIsFocused(std::function<void()> action, const std::string& eventName);
    // Removes the name from both maps; unknown names are ignored.
    void UnBindEvent(const std::string& eventName);

    // The platform's notifications. The background and foreground events are sent only on a
    // focus change while the last reported pause state is "paused".
    void OnApplicationPause(bool pause);
    void OnApplicationFocus(bool focus);
    void OnApplicationQuit() {}

    bool IsPause() const { return isPause; }
    bool IsFocus() const { return isFocus; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameInBackground(int key, const EventParams& params);
    void OnGameIsFocused(int key, const EventParams& params);
    // Runs the callbacks bound when the walk starts; one unbound meanwhile is skipped.
    static void RunCallbacks(const CallbackMap& callbacks);

    bool isPause = false;
    bool isFocus = false;
    CallbackMap OnGameInBackgroudEvents;
    CallbackMap OnGameIsFocusedEvents;
    ApplicationHook hook;
};

}  // namespace com::brisel::rivenmarks
