// JavaBridge: handler table, call record and message delivery.
#include "engine/platform/JavaBridge.h"

#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Routes calls by class and method name to registered handlers, and incoming messages to scene
// components. Static calls, instance calls and field reads all pass through Invoke, which logs the
// call and then runs its handler. The handler table and the log share one state, which Reset
// empties.
struct State {
    std::map<std::pair<std::string, std::string>, JavaBridge::Method> methods;
    std::vector<JavaBridge::Call> calls;
};

State& S() {
    static State s;
    return s;
}

// Initialising this constant is what registers the reset with the harness; its value is not used
// here.
const int resetHook = Harness::AddModuleReset([] { JavaBridge::Reset(); });

JavaValue Invoke(JavaBridge::Call call) {
    auto& s = S();
    auto it = s.methods.find({call.className, call.method});
    // Copied before running: a handler may register or unregister others.
    JavaBridge::Method m = it != s.methods.end() ? it->second : nullptr;
    // Copied because the call is about to be moved into the log. A handler that makes further
    // calls can reallocate the log, so a reference into it could dangle.
    std::vector<JavaValue> args = call.args;
    std::string what = call.className + "." + call.method;
    // Logged before the handler check, so a call that throws is still recorded.
    s.calls.push_back(std::move(call));
    if (!m) throw JavaException("no Java method " + what);
    return m(args);
}

}  // namespace

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                 std::vector<JavaValue> args) {
    return Invoke({className, method, std::move(args), false});
}

JavaValue JavaBridge::CallInstance(const JavaObjectRef& object, const std::string& method,
                                   std::vector<JavaValue> args) {
    return Invoke({object.className, method, std::move(args), true});
}

JavaObjectRef JavaBridge::GetStaticObject(const std::string& className, const std::string& field) {
    // A field is looked up in the same table as methods, so it is served by a handler registered
    // under the field's name and called with no arguments.
    JavaValue v = Invoke({className, field, {}, false});
    if (const auto* ref = std::get_if<JavaObjectRef>(&v)) return *ref;
    throw JavaException(className + "." + field + " is not an object");
}

void JavaBridge::Register(const std::string& className, const std::string& method, Method m) {
    S().methods[{className, method}] = std::move(m);
}

void JavaBridge::Unregister(const std::string& className, const std::string& method) {
    S().methods.erase({className, method});
}

bool JavaBridge::IsServed(const std::string& className, const std::string& method) {
    return S().methods.count({className, method}) != 0;
}

// Refers to the live log: later calls appear in it, and may invalidate references to its elements.
const std::vector<JavaBridge::Call>& JavaBridge::RecordedCalls() {
    return S().calls;
}

void JavaBridge::ClearRecordedCalls() {
    S().calls.clear();
}

void JavaBridge::Reset() {
    S().methods.clear();
    S().calls.clear();
}

bool JavaBridge::SendMessage(const std::string& objectName, const std::string& method,
                             const std::string& argument) {
    GameObject* go = GameObject::Find(objectName);
    if (!go) return false;
    // Components that are not receivers, or that return false, are passed over until one accepts.
    for (Component* c : go->GetComponents<Component>())
        if (auto* r = dynamic_cast<JavaMessageReceiver*>(c))
            if (r->OnJavaMessage(method, argument)) return true;
    return false;
}

}  // namespace engine
