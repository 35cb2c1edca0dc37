// SettingsExtensions: binds a slider to a value in code: loaded from a getter, every later
// change written through a setter.
#pragma once

#include <functional>

namespace engine::ui {
class Slider;
}

class SettingsExtensions {
public:
    // The slider's value = getter(); every later value change calls setter with the value.
    static void BindToFloatValue(engine::ui::Slider* slider, const std::function<float()>& getter,
                                 std::function<void(float)> setter);
    // The same with the value rounded half to even first.
    static void BindToIntValue(engine::ui::Slider* slider, const std::function<int()>& getter,
                               std::function<void(int)> setter);
    // Round half to even, saturating at the int range (NaN gives 0).
    static int RoundToInt(float value);
};
