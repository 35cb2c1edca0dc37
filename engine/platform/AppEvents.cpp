// The app-event lists and their last values.
#include "engine/platform/AppEvents.h"

namespace engine {
namespace {

// Holds the process-wide listener lists and the last focus and pause values. Each value is stored
// before its list is raised, so a listener that asks sees the new one. Window changes go through
// the same raise methods, which fixes the order of pause and focus.
struct AppEventState {
    AppEventList<bool> focus;
    AppEventList<bool> pause;
    AppEventList<> quit;
    bool hasFocus = true;
    bool paused = false;
    bool minimised = false;
};

AppEventState& A() {
    static auto* state = new AppEventState();  // listeners may be removed during exit
    return *state;
}

}  // namespace

AppEventList<bool>& AppEvents::OnFocus() {
    return A().focus;
}
AppEventList<bool>& AppEvents::OnPause() {
    return A().pause;
}
AppEventList<>& AppEvents::OnQuitRequested() {
    return A().quit;
}
bool AppEvents::HasFocus() {
    return A().hasFocus;
}
bool AppEvents::IsPaused() {
    return A().paused;
}

void AppEvents::RaiseFocus(bool focused) {
    A().hasFocus = focused;
    A().focus.Raise(focused);
}

void AppEvents::RaisePause(bool paused) {
    A().paused = paused;
    A().pause.Raise(paused);
}

void AppEvents::RaiseQuitRequested() {
    A().quit.Raise();
}

void AppEvents::RaiseWindowFocus(bool focused) {
    if (!focused) {
        if (!A().paused) RaisePause(true);
        if (A().hasFocus) RaiseFocus(false);
        return;
    }
    if (!A().hasFocus) RaiseFocus(true);
    // Focus alone does not resume a minimised window; the pause then lasts until the restore is
    // reported.
    if (A().paused && !A().minimised) RaisePause(false);
}

void AppEvents::RaiseWindowMinimised(bool minimised) {
    A().minimised = minimised;
    if (minimised) {
        RaiseWindowFocus(false);
    } else if (A().hasFocus && A().paused) {
        // Covers a restore that arrives after the focus; otherwise RaiseWindowFocus resumes later.
        RaisePause(false);
    }
}

}  // namespace engine
