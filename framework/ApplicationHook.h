// ApplicationHook: hands the engine's focus, pause and quit notifications to a framework
// component while its object is active, the way the engine calls component callbacks.
#pragma once

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"

namespace com::brisel::rivenmarks {

// Owned by the component it serves; listening ends when the hook is destroyed. An exception
// from a handler is logged and goes no further, as with any other component callback.
class ApplicationHook {
public:
    ApplicationHook() = default;
    ApplicationHook(const ApplicationHook&) = delete;
    ApplicationHook& operator=(const ApplicationHook&) = delete;
    ~ApplicationHook() { Detach(); }

    // C has OnApplicationFocus(bool), OnApplicationPause(bool) and OnApplicationQuit().
    template <class C>
    void Attach(C* component) {
        Detach();
        engine::Ref<C> ref(component);
        ids[0] = engine::Application::AddFocusListener(
            [ref](bool hasFocus) { Deliver(ref, [&](C* c) { c->OnApplicationFocus(hasFocus); }); });
        ids[1] = engine::Application::AddPauseListener(
            [ref](bool paused) { Deliver(ref, [&](C* c) { c->OnApplicationPause(paused); }); });
        ids[2] = engine::Application::AddQuitListener(
            [ref] { Deliver(ref, [](C* c) { c->OnApplicationQuit(); }); });
    }

    void Detach() {
        for (int& id : ids) {
            if (id) engine::Application::RemoveListener(id);
            id = 0;
        }
    }

private:
    template <class C, class F>
    static void Deliver(const engine::Ref<C>& ref, F&& call) {
        C* c = ref.Get();
        if (!c || !c->GetGameObject() || !c->GetGameObject()->ActiveInHierarchy()) return;
        try {
            call(c);
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
    }

    int ids[3] = {0, 0, 0};
};

}  // namespace com::brisel::rivenmarks
