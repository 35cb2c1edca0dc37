// The engine log: one switch for everything, and listeners so tests can read entries back.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

class Log {
public:
    using Listener = std::function<void(LogType, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception caught and reported; `what` is the exception's message.
    static void Exception(std::string_view what);
    static void Write(LogType type, std::string_view message);

    // When off, nothing is written to stderr nor passed to listeners.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Echo to stderr (on by default; tests may turn it off to keep output short).
    static void SetEcho(bool echo);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Counts (and keeps) the log entries written while it lives. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        LogType type;
        std::string message;
    };
    const std::vector<Entry>& Entries() const { return entries; }
    size_t Count() const { return entries.size(); }
    size_t Count(LogType type) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    int id;
};

}  // namespace engine
