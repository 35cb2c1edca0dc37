// GameButton: one on-screen button of the HUD, placed and sized from the saved layout; it
// records which fingers are on buttons so the camera can leave them out of aiming.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"
#include "game/startup/PropertiesTypes.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class GameButton : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
public:
    static constexpr int MaxFingerId = 255;

    // By pointer id: that finger is pressing a button. Kept across scenes.
    static std::array<bool, MaxFingerId + 1> fingerIdPressed;
    // False for ids outside 0..255 (the mouse pointer is -1).
    static bool IsFingerPressed(int pointerId);
    static void ResetForTests();
    // The live button of that type, or null.
    static GameButton* Find(ButtonType type);

    // Press and release by `pointerId`, as a pointer event would.
    void PointerDown(int pointerId);
    void PointerUp(int pointerId);

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    // Editor-set.
    ButtonType type = ButtonType::ShootLeft;
    engine::ui::UiEvent<> onClick, onRelease;
    engine::ui::UiEvent<int> onClickInt, onReleaseInt;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::Image> image;
};
