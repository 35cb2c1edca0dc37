// Layout fitters that keep the title screen's rectangles in proportion, each frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

// Own size: a square whose side is the larger of the parent's width and height.
class BoundTitleButtonBackground : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> parentRect;

protected:
    void Update() override;
};

// The same square cover, for the training video panel.
class TrainingVideoPanel : public BoundTitleButtonBackground {};

// Own offset min = (list width - panel width, 0).
class BoundTitleDescription : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> list;
    engine::Ref<engine::ui::RectTransform> panel;

protected:
    void Update() override;
};

// Own offset max = (panel width - list width, 0).
class BoundTitleLogo : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> list;
    engine::Ref<engine::ui::RectTransform> panel;

protected:
    void Update() override;
};

// Own height = own width.
class KeepSquareVertical : public engine::Component {
protected:
    void Update() override;
};

// The unsafe margins of the screen, from a panel whose anchors are fitted to the safe area.
class SafeAreaCanvasExtension {
public:
    // The whole canvas in canvas units (zero on an axis whose anchors span nothing).
    static engine::Vector2 GetFullCanvasSize(const engine::ui::RectTransform* panel);
    // Margins at the left and bottom.
    static engine::Vector2 GetSafeAreaSizeMin(const engine::ui::RectTransform* panel);
    // Margins at the right and top.
    static engine::Vector2 GetSafeAreaSizeMax(const engine::ui::RectTransform* panel);
};
