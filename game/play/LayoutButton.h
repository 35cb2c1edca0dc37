// LayoutButton: one draggable stand-in of an on-screen button in the layout editor.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "game/startup/PropertiesTypes.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class LayoutButton : public engine::Component,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler {
public:
    // Selects this button in the editor.
    void OnTap();
    ButtonType GetButtonType() const { return type; }
    // Its anchored position into the record's entry for its type.
    void SaveButtonPosition();
    // Back to the default position of its type.
    void ResetPosition();
    void SetButtonPosition(engine::Vector2 anchoredPosition);
    engine::Vector2 Position() const;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    // Moves the button with the pointer (the draggable-window behaviour).
    void OnDrag(engine::ui::PointerEventData& eventData) override;

    // Editor-set.
    ButtonType type = ButtonType::ShootLeft;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> ring;  // the selection ring (its first child image)

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::ui::RectTransform* Rect() const;
};
