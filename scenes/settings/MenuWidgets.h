// MenuWidgets: the building blocks of the settings, store and skins panels: dark panels,
// labelled rows of toggles, sliders and selectors, tab buttons. Canvas units of 1920x1080.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/widgets/HorizontalSelector.h"
#include "engine/ui/widgets/SliderWithValueText.h"

namespace scenes::menu {

inline const engine::Color kPanelColour(0.08f, 0.09f, 0.11f, 0.97f);
inline const engine::Color kCardColour(0.14f, 0.15f, 0.18f, 0.95f);
inline const engine::Color kAccent(1.0f, 0.78f, 0.2f, 1.0f);
inline const engine::Color kText(0.93f, 0.94f, 0.96f, 1.0f);
inline const engine::Color kSecondaryText(0.66f, 0.69f, 0.74f, 1.0f);
inline const engine::Color kControlColour(0.75f, 0.75f, 0.75f, 1.0f);  // slider track, box
inline const engine::Color kOnColour(0.35f, 0.6f, 0.95f, 1.0f);        // slider fill, mark

engine::ui::RectTransform* RectOf(engine::GameObject* go);
// Anchored and pivoted at `anchor`, at `position` from it, of `size`.
engine::GameObject* Place(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 position,
                          engine::Vector2 size);
engine::ui::Text* AddText(engine::Transform* parent, const std::string& name,
                          const std::string& value, int size, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 box,
                          engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleLeft);
engine::ui::Image* AddImage(engine::Transform* parent, const std::string& name,
                            engine::Color colour, engine::Vector2 anchor, engine::Vector2 position,
                            engine::Vector2 size);
engine::ui::Button* AddButton(engine::Transform* parent, const std::string& name,
                              const std::string& label, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size);
// The text follows entry `entry` of `table` in the selected locale.
void Localize(engine::ui::Text* text, const std::string& table, const std::string& entry);
void OnClick(engine::ui::Button* button, std::function<void()> action);

// A full-screen panel with its own canvas group, hidden and inactive until shown.
engine::GameObject* CreateWindow(engine::Transform* parent, const std::string& name);
// A stretched child with a canvas group (a tab's page), hidden.
engine::ui::CanvasGroup* CreatePage(engine::Transform* parent, const std::string& name,
                                    engine::Vector2 offsetMin, engine::Vector2 offsetMax);

// Two buttons "SingleFire" and "FullAuto" (entries of "UIText_Store") at the parent's top left;
// `onSwitch` gets true for full-auto. Names are `prefix` + "SingleFire" / "FullAuto".
void AddWeaponSwitch(engine::Transform* parent, const std::string& prefix,
                     std::function<void(bool fullAuto)> onSwitch);

// A grid of `columns` cells filling the parent below `top` units from its top edge.
engine::ui::GridLayoutGroup* AddGrid(engine::Transform* parent, const std::string& name,
                                     engine::Vector2 cell, float spacing, int columns, float top);

// Labelled rows: the label is entry `label` of `table`, the control sits at the row's right.
struct Rows {
    static constexpr float kLabelShare = 0.45f;  // of the row's width, from its left

    engine::Transform* parent = nullptr;
    std::string table;
    float x = 0, y = -20;  // top-left of the next row in the parent
    float width = 760;     // label and control together
    float step = 62;       // row height
    engine::GameObject* lastRow = nullptr;

    engine::ui::Toggle* Toggle(const std::string& name, const std::string& label);
    engine::ui::SliderWithValueText* Slider(const std::string& name, const std::string& label,
                                            float min, float max, bool whole);
    engine::ui::HorizontalSelector* Selector(const std::string& name, const std::string& label,
                                             std::vector<std::string> options);
    engine::ui::Button* Button(const std::string& name, const std::string& label,
                               const std::string& caption);
    engine::GameObject* Row(const std::string& name, const std::string& label);
};

}  // namespace scenes::menu
