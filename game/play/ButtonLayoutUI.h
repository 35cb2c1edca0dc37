// ButtonLayoutUI: the on-screen button layout editor opened from the settings; it edits a
// working copy of the sizes and visibility and stores positions, sizes and visibility on Apply.
#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/startup/PropertiesTypes.h"

namespace engine::ui {
class AnimatedToggle;
class CanvasGroup;
class Slider;
}  // namespace engine::ui
class LayoutButton;

class ButtonLayoutUI : public engine::Component {
public:
    static engine::Ref<ButtonLayoutUI> instance;

    struct DefaultButton {
        engine::Vector2 position;
        float size;
        bool visible;
    };
    // The layout Reset restores, by ButtonType.
    static constexpr std::array<DefaultButton, ButtonTypeLength> DefaultLayout{{
        {{220, 560}, 300, true},
        {{-400, 300}, 300, true},
        {{-340, 600}, 150, true},
        {{-75, -75}, 100, true},
    }};

    ButtonLayoutUI();

    void Open();
    void Close();
    // Stores every button's position and the edited sizes and visibility in the record, then
    // closes. The record reaches the file when the settings are closed.
    void Apply();
    // Closes without storing.
    void Cancel();
    // Default positions, sizes and visibility into the working copy (stored only by Apply).
    void Reset();
    void ChangeSelectedButton(ButtonType type);
    bool IsSelected(const LayoutButton& button) const;
    void ChangeButtonSize(float size);
    void ChangeButtonVisible(bool visible);
    float GetSize(ButtonType type) const;
    bool GetVisible(ButtonType type) const;
    static engine::Vector2 GetDefaultPosition(ButtonType type);
    ButtonType SelectedButton() const { return selectedButton; }

    // Editor-set.
    engine::Ref<engine::ui::Slider> sizeSlider;
    engine::Ref<engine::ui::AnimatedToggle> visibleSwitch;
    std::vector<engine::Ref<LayoutButton>> buttons;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    void MakeDataCopy();
    void SetCurrentValue();

    ButtonType selectedButton = ButtonType::ShootLeft;
    std::array<float, ButtonTypeLength> buttonSize{};
    std::array<bool, ButtonTypeLength> buttonVisible{};
    engine::Ref<engine::ui::CanvasGroup> canvas;
};
