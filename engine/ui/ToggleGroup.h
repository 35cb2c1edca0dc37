// ToggleGroup: keeps at most one of its toggles on.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    // When false, the toggle that is on cannot be turned off by clicking it.
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff = v; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off (with their onValueChanged when `sendCallback`).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // First toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::vector<Ref<Toggle>> toggles;
    bool allowSwitchOff = false;
};

}  // namespace engine::ui
