// CallbackList: subscribers of one event; safe to change while it is being raised.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Callbacks are called in subscription order. Raising walks a snapshot: a callback added during
// a raise is first called by the next raise, and one removed during a raise is not called again.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // Returns the id that Remove takes.
    int Add(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{nextId++, std::move(callback), true});
        entries.push_back(entry);
        return entry->id;
    }
    void Remove(int id) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]->id != id) continue;
            entries[i]->live = false;
            entries.erase(entries.begin() + std::ptrdiff_t(i));
            return;
        }
    }
    void Clear() {
        for (auto& e : entries) e->live = false;
        entries.clear();
    }
    size_t Count() const { return entries.size(); }

    void Raise(Args... args) const {
        if (entries.empty()) return;
        auto snapshot = entries;
        for (auto& e : snapshot)
            if (e->live && e->callback) e->callback(args...);
    }

private:
    struct Entry {
        int id;
        Callback callback;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    int nextId = 1;
};
