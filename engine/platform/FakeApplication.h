// FakeApplication: scripts focus, pause and quit for tests, as the desktop window would.
#pragma once

#include "engine/platform/AppEvents.h"
#include "engine/platform/Application.h"

namespace engine {

// While it lives, links are recorded instead of opened; on destruction focus and pause are
// put back to focused and running.
class FakeApplication {
public:
    FakeApplication() { Application::SetRecordOpenedUrls(true); }
    ~FakeApplication() {
        if (!AppEvents::HasFocus()) AppEvents::RaiseFocus(true);
        if (AppEvents::IsPaused()) AppEvents::RaisePause(false);
        Application::SetRecordOpenedUrls(false);
        Application::SetSystemLanguageOverride(std::nullopt);
        Application::SetInternetReachabilityOverride(std::nullopt);
    }
    FakeApplication(const FakeApplication&) = delete;
    FakeApplication& operator=(const FakeApplication&) = delete;

    void Focus(bool hasFocus) { AppEvents::RaiseFocus(hasFocus); }
    void Pause(bool paused) { AppEvents::RaisePause(paused); }
    // The user closes the window.
    void RequestQuit() { AppEvents::RaiseQuitRequested(); }
    void SetSystemLanguage(std::string code) { Application::SetSystemLanguageOverride(code); }
    void SetReachability(NetworkReachability r) { Application::SetInternetReachabilityOverride(r); }
};

}  // namespace engine
