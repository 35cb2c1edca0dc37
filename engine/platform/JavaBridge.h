// JavaBridge: static and instance calls into the phone's Java libraries by class and method
// name, and the engine messages those libraries send back to named scene objects.
//
// The desktop has no Java runtime: each class the game calls is served by handlers registered
// here (the desktop bridge registers the ones a desktop player needs; tests register fakes).
// A call that no handler serves fails as a missing Java class would, with a JavaException.
// Every call is recorded, in order, for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A Java object handed back and forth (the current activity, a bridge singleton).
struct JavaObjectRef {
    std::string className;
    bool operator==(const JavaObjectRef&) const = default;
};

using JavaValue =
    std::variant<std::monostate, bool, int, std::string, std::vector<uint8_t>, JavaObjectRef>;

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene component that takes engine messages by method name (one string argument).
class JavaMessageReceiver {
public:
    virtual ~JavaMessageReceiver() = default;
    // False when the method is not one of this receiver's.
    virtual bool OnJavaMessage(const std::string& method, const std::string& argument) = 0;
};

class JavaBridge {
public:
    using Method = std::function<JavaValue(const std::vector<JavaValue>& args)>;
    struct Call {
        std::string className;
        std::string method;
        std::vector<JavaValue> args;
        bool instance = false;
    };

    static JavaValue CallStatic(const std::string& className, const std::string& method,
                                std::vector<JavaValue> args = {});
    static JavaValue CallInstance(const JavaObjectRef& object, const std::string& method,
                                  std::vector<JavaValue> args = {});
    // A static object field (e.g. the player class's "currentActivity").
    static JavaObjectRef GetStaticObject(const std::string& className, const std::string& field);

    // Serves `className.method` (static and instance calls alike). Replaces an earlier one.
    static void Register(const std::string& className, const std::string& method, Method m);
    static void Unregister(const std::string& className, const std::string& method);
    static bool IsServed(const std::string& className, const std::string& method);

    static const std::vector<Call>& RecordedCalls();
    static void ClearRecordedCalls();
    // Drops every handler and recorded call (a harness reset does this too).
    static void Reset();

    // Delivers a message to the active scene object named `objectName`: the first of its
    // components that takes `method`. False when no object or component took it.
    static bool SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& argument);

    // Typed reads of an answer; a value of another type reads as the fallback.
    template <class T>
    static T As(const JavaValue& v, T fallback) {
        if (const T* p = std::get_if<T>(&v)) return *p;
        return fallback;
    }
};

}  // namespace engine
