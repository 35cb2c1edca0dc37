// Log writing: stderr echo, listeners, and the capture used by tests.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Sends log entries to stderr and to the registered listeners. Info, Warning, Error and Exception
// all end in Write, which reads the shared state under its mutex and calls the listeners after
// releasing it. LogCapture is one such listener: it registers in its constructor, collects entries
// while it lives and unregisters in its destructor.
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Info:
            return "";
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Exception:
            return "exception: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view m) {
    Write(LogType::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogType::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogType::Error, m);
}
void Log::Exception(std::string_view m) {
    Write(LogType::Exception, m);
}

void Log::Write(LogType type, std::string_view message) {
    auto& s = State();
    std::vector<Listener> copy;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return;
        if (s.echo)
            std::fprintf(stderr, "%s%.*s\n", Prefix(type), int(message.size()), message.data());
        // Copied here and called after the lock is released: the mutex is not recursive, so a
        // listener that logs or calls RemoveListener would otherwise block on it. A listener
        // removed in between may still get this entry.
        for (auto& [id, l] : s.listeners) copy.push_back(l);
    }
    std::string text(message);
    for (auto& l : copy) l(type, text);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1, and removing a listener does not free its id for a later one.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    // The listener holds `this`, so the capture must stay at one address until its destructor
    // unregisters it.
    id = Log::AddListener([this](LogType t, const std::string& m) { entries.push_back({t, m}); });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(id);
}

size_t LogCapture::Count(LogType type) const {
    return size_t(std::count_if(entries.begin(), entries.end(),
                                [type](const Entry& e) { return e.type == type; }));
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

}  // namespace engine
