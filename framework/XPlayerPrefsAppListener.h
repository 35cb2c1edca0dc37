// XPlayerPrefsAppListener: the persistent component that saves the preference store when the
// app quits, or loses focus while paused.
#pragma once

#include "framework/ApplicationHook.h"
#include "framework/Singleton.h"

namespace com::brisel::rivenmarks {

class XPlayerPrefsAppListener : public SingletonMono<XPlayerPrefsAppListener> {
public:
    // Loads the store.
    void Init();
    void HookListener() {}
    // Saves the store.
    void NormalSave();

    void OnApplicationQuit();
    void OnApplicationPause(bool pause);
    void OnApplicationFocus(bool focus);

    bool IsPause() const { return isPause; }
    bool IsFocus() const { return isFocus; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool isPause = false;
    bool isFocus = false;
    ApplicationHook hook;
};

}  // namespace com::brisel::rivenmarks
