// HorizontalSelector: left / right arrows cycling through a list of option texts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Button;
class Text;

class HorizontalSelector : public Component {
public:
    // Parts: "Previous" and "Next" (buttons with an arrow text), "Label".
    static GameObject* Create(Transform* parent, const std::string& name,
                              std::vector<std::string> options, Vector2 size = {300, 40});

    const std::vector<std::string>& Options() const { return options; }
    // Keeps the index when it is still in range, else clamps it (without notifying).
    void SetOptions(std::vector<std::string> opts);
    int Value() const { return index; }
    // Clamped to the options; fires onValueChanged(index) when it changes.
    void SetValue(int i);
    void SetValueWithoutNotify(int i);
    UiEvent<int>& OnValueChanged() { return onValueChanged; }
    // Past either end wraps round when `wrap` (the default), else stops.
    bool Wrap() const { return wrap; }
    void SetWrap(bool w) { wrap = w; }
    void Next();
    void Previous();

    void Wire(Button* previous, Button* next, Text* label);

protected:
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    void Refresh();
    std::vector<std::string> options;
    int index = 0;
    bool wrap = true;
    Ref<Button> previousButton, nextButton;
    Ref<Text> label;
    int previousListener = 0, nextListener = 0;
    UiEvent<int> onValueChanged;
};

}  // namespace engine::ui
