// AppEvents: focus, pause and quit notifications from the platform to the app services.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A small observer list. Listeners may add or remove listeners while it is raised.
template <class... Args>
class AppEventList {
public:
    int Add(std::function<void(Args...)> listener) {
        int id = nextId++;
        listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void Remove(int id) {
        std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
    }
    void Raise(Args... args) {
        auto copy = listeners;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }
    void Clear() { listeners.clear(); }
    int Count() const { return int(listeners.size()); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners;
    int nextId = 1;
};

// Raised by the desktop window during the Events phase (or by tests).
class AppEvents {
public:
    // true: the window gained input focus; false: it lost it.
    static AppEventList<bool>& OnFocus();
    // true: the app was paused (window minimised or hidden); false: resumed.
    static AppEventList<bool>& OnPause();
    // The user asked to close the window; the loop quits after this frame.
    static AppEventList<>& OnQuitRequested();

    // Last values raised (focus starts true, pause false).
    static bool HasFocus();
    static bool IsPaused();
    static void RaiseFocus(bool focused);
    static void RaisePause(bool paused);
    static void RaiseQuitRequested();

    // The desktop window's focus and minimise changes, mapped onto a phone's app lifecycle:
    // losing focus or being minimised is going to the background (paused, then unfocused);
    // regaining focus while not minimised is coming back (focused, then resumed). Each
    // notification is raised only when its value changes.
    static void RaiseWindowFocus(bool focused);
    static void RaiseWindowMinimised(bool minimised);
};

}  // namespace engine
