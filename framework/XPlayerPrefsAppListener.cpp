// XPlayerPrefsAppListener: loads the preference store on its first frame and saves it on quit
// and on losing focus while paused.
#include "framework/XPlayerPrefsAppListener.h"

#include "engine/core/GameObject.h"
#include "framework/XPlayerPrefs.h"

namespace com::brisel::rivenmarks {

void XPlayerPrefsAppListener::Awake() {
    hook.Attach(this);
}

void XPlayerPrefsAppListener::Start() {
    engine::Object::DontDestroyOnLoad(GetGameObject());
    XPlayerPrefs::Init();
}

void XPlayerPrefsAppListener::Init() {
    XPlayerPrefs::Init();
}

void XPlayerPrefsAppListener::NormalSave() {
    XPlayerPrefs::Save();
}

void XPlayerPrefsAppListener::OnApplicationQuit() {
    XPlayerPrefs::Save();
}

void XPlayerPrefsAppListener::OnApplicationPause(bool pause) {
    isPause = pause;
}

void XPlayerPrefsAppListener::OnApplicationFocus(bool focus) {
    isFocus = focus;
    if (isPause && !isFocus) XPlayerPrefs::Save();
}

}  // namespace com::brisel::rivenmarks
