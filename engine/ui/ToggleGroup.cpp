// ToggleGroup: at most one toggle on, optionally none.
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

// Keeps toggles in registration order, each once, and turns the others off when one reports itself
// on. This calls back into each toggle's setter, which may query the group again, so the reporting
// toggle must already read as on.
void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles)
        if (r.Get() == t) return;
    toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Entries whose toggle is gone are swept out too.
    std::erase_if(toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Walks a copy, since listeners may register or unregister toggles meanwhile.
    std::vector<Ref<Toggle>> copy = toggles;
    for (auto& r : copy) {
        Toggle* t = r.Get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles)
        if (r && r->IsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles)
        if (r && r->IsOn()) out.push_back(r.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Without this, the last toggle turned off would find none on and switch itself back on.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> copy = toggles;
    for (auto& r : copy)
        if (Toggle* t = r.Get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

}  // namespace engine::ui
