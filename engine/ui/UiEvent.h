// UiEvent: a list of listeners invoked together, safe to change while it is being invoked.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// Listeners run in the order they were added. A listener removed during Invoke (itself or
// another) is not called again, even later in that same Invoke; one added during Invoke first
// runs on the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // Copying an event would share nothing useful; widgets own their events.
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // Returns an id for RemoveListener; ids are never 0.
    int AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{nextId++, std::move(listener)});
        entries.push_back(entry);
        return entry->id;
    }
    void RemoveListener(int id) {
        for (auto& e : entries)
            if (e->id == id) e->removed = true;
        std::erase_if(entries, [](const auto& e) { return e->removed; });
    }
    void RemoveAllListeners() {
        for (auto& e : entries) e->removed = true;
        entries.clear();
    }
    int ListenerCount() const { return int(entries.size()); }

    void Invoke(Args... args) {
        // A snapshot keeps the walk valid while listeners add or remove listeners.
        std::vector<std::shared_ptr<Entry>> snapshot = entries;
        for (auto& e : snapshot)
            if (!e->removed && e->fn) e->fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    int nextId = 1;
};

}  // namespace engine::ui
