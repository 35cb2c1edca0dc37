// SliderWithValueText: a slider whose value is shown in a text beside it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Slider;
class Text;

class SliderWithValueText : public Component {
public:
    // Parts: "Slider" (as DefaultControls::CreateSlider) and "Value".
    static GameObject* Create(Transform* parent, const std::string& name, Vector2 size = {300, 30});

    Slider* GetSlider() const { return slider.Get(); }
    Text* ValueText() const { return valueText.Get(); }
    // Default: whole numbers as integers, else two decimals.
    void SetFormatter(std::function<std::string(float)> f);
    void Wire(Slider* s, Text* t);
    void Refresh();

protected:
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    Ref<Slider> slider;
    Ref<Text> valueText;
    int listener = 0;
    std::function<std::string(float)> formatter;
};

}  // namespace engine::ui
