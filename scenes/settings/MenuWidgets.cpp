// MenuWidgets: row and panel builders shared by the settings, store and skins panels.
#include "scenes/settings/MenuWidgets.h"

#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/DefaultControls.h"

namespace scenes::menu {

using engine::GameObject;
using engine::Vector2;
using engine::ui::DefaultControls;

// Builds the widgets the menu panels are made of, each created under a parent, placed by one
// shared helper and returned as the component the caller has to wire. Free functions make single
// texts, images, buttons, grids and hidden containers. Rows stacks labelled controls downwards by
// moving its own y after each row, so the order of calls is the order on screen. Anything tied to
// a row must use lastRow before the next row replaces it.
engine::ui::RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<engine::ui::RectTransform>();
}

GameObject* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    engine::ui::RectTransform* r = RectOf(go);
    // Both anchors are the same point, so the size delta is the real size and does not change with
    // the parent.
    r->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, position is the gap between matching corners or edges: anchor
    // {1,1} and position {-30,-30} put the top right corner 30 units inside the parent's.
    r->SetPivot(anchor);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return go;
}

engine::ui::Text* AddText(engine::Transform* parent, const std::string& name,
                          const std::string& value, int size, Vector2 anchor, Vector2 position,
                          Vector2 box, engine::ui::TextAnchor align) {
    GameObject* go = DefaultControls::CreateText(parent, name, value, size, box);
    Place(go, anchor, position, box);
    auto* text = go->GetComponent<engine::ui::Text>();
    text->SetAlignment(align);
    text->SetColor(kText);
    return text;
}

engine::ui::Image* AddImage(engine::Transform* parent, const std::string& name,
                            engine::Color colour, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = DefaultControls::CreateImage(parent, name, size);
    Place(go, anchor, position, size);
    auto* image = go->GetComponent<engine::ui::Image>();
    image->SetColor(colour);
    return image;
}

engine::ui::Button* AddButton(engine::Transform* parent, const std::string& name,
                              const std::string& label, Vector2 anchor, Vector2 position,
                              Vector2 size) {
    GameObject* go = DefaultControls::CreateButton(parent, name, label, size);
    Place(go, anchor, position, size);
    return go->GetComponent<engine::ui::Button>();
}

void Localize(engine::ui::Text* text, const std::string& table, const std::string& entry) {
    // Each call adds another binding to the text's object, so call it once per text.
    auto* binding = text->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    binding->AddTarget(text);
    binding->SetStringReference(engine::LocalizedString(table, entry));
}

void OnClick(engine::ui::Button* button, std::function<void()> action) {
    button->OnClick().AddListener(std::move(action));
}

engine::ui::GridLayoutGroup* AddGrid(engine::Transform* parent, const std::string& name,
                                     Vector2 cell, float spacing, int columns, float top) {
    GameObject* go = GameObject::Create<engine::ui::RectTransform>(name, parent);
    RectOf(go)->Stretch();
    RectOf(go)->SetOffsetMin({0, 0});
    // Offsets of a stretched rect are insets from the parent's edges, and the upper one is
    // negative to move the top edge down.
    RectOf(go)->SetOffsetMax({0, -top});
    auto* grid = go->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({spacing, spacing});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    return grid;
}

void AddWeaponSwitch(engine::Transform* parent, const std::string& prefix,
                     std::function<void(bool fullAuto)> onSwitch) {
    const char* entries[] = {"SingleFire", "FullAuto"};
    for (int i = 0; i < 2; ++i) {
        // The entry string serves as name suffix, first caption and localization key. The second
        // button starts at 320, 20 units past the end of the first.
        engine::ui::Button* b = AddButton(parent, prefix + entries[i], entries[i], {0, 1},
                                          {320.0f * float(i), 0}, {300, 60});
        if (auto* t = b->GetGameObject()->GetComponentInChildren<engine::ui::Text>(true))
            Localize(t, "UIText_Store", entries[i]);
        const bool fullAuto = i == 1;
        // Captured by value, since the click comes long after this loop has ended; onSwitch is
        // copied because both buttons need it.
        OnClick(b, [onSwitch, fullAuto] { onSwitch(fullAuto); });
    }
}

GameObject* CreateWindow(engine::Transform* parent, const std::string& name) {
    GameObject* panel = DefaultControls::CreatePanel(parent, name);
    panel->GetComponent<engine::ui::Image>()->SetColor(kPanelColour);
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    // Zero alpha stops only the drawing. The two flags below keep the invisible controls from
    // taking clicks, so whoever shows the window has to set all three.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return panel;
}

engine::ui::CanvasGroup* CreatePage(engine::Transform* parent, const std::string& name,
                                    Vector2 offsetMin, Vector2 offsetMax) {
    GameObject* page = GameObject::Create<engine::ui::RectTransform>(name, parent);
    engine::ui::RectTransform* r = RectOf(page);
    r->Stretch();
    r->SetOffsetMin(offsetMin);
    r->SetOffsetMax(offsetMax);
    auto* group = page->AddComponent<engine::ui::CanvasGroup>();
    // Hidden in the same way as a window, through the group, while the page object itself stays
    // active.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

// Adds the caption and moves the cursor; the control builders below call it first and then hang
// their control on the returned row.
GameObject* Rows::Row(const std::string& name, const std::string& label) {
    GameObject* row = GameObject::Create<engine::ui::RectTransform>(name + "Row", parent);
    // The row is 8 units shorter than the step, which leaves the gap between rows. With y -10 and
    // step 60 the tops fall at -10, -70, -130.
    Place(row, {0, 1}, {x, y}, {width, step - 8});
    engine::ui::Text* caption = AddText(row->GetTransform(), "Label", label, 26, {0, 0.5f}, {0, 0},
                                        {width * kLabelShare, step - 8});
    // With an empty table the label is shown as literal text instead of being used as a key.
    if (!table.empty()) Localize(caption, table, label);
    y -= step;
    lastRow = row;
    return row;
}

engine::ui::Toggle* Rows::Toggle(const std::string& name, const std::string& label) {
    GameObject* row = Row(name, label);
    // The control takes the plain name and its row the name plus "Row". The built-in label is
    // empty because the row has its own caption.
    GameObject* go = DefaultControls::CreateToggle(row->GetTransform(), name, "", {44, 44});
    Place(go, {1, 0.5f}, {0, 0}, {44, 44});
    if (engine::Transform* bg = go->GetTransform()->Find("Background")) {
        Place(bg->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {40, 40});
        // Grey box, filled in the sliders' blue when on: a dark mark on white reads as empty.
        if (auto* box = bg->GetGameObject()->GetComponent<engine::ui::Image>())
            box->SetColor(kControlColour);
        if (engine::Transform* mark = bg->Find("Checkmark"))
            if (auto* image = mark->GetGameObject()->GetComponent<engine::ui::Image>())
                image->SetColor(kOnColour);
    }
    return go->GetComponent<engine::ui::Toggle>();
}

engine::ui::SliderWithValueText* Rows::Slider(const std::string& name, const std::string& label,
                                              float min, float max, bool whole) {
    GameObject* row = Row(name, label);
    // Starts right of the label's box; its value text ends at the row's right edge.
    const Vector2 size{width * (1.0f - kLabelShare) - 10, 34};
    GameObject* go = engine::ui::SliderWithValueText::Create(row->GetTransform(), name, size);
    // At width 760 the label takes 342 units and the slider 408, so right alignment leaves 10
    // between them.
    Place(go, {1, 0.5f}, {0, 0}, size);
    auto* manager = go->GetComponent<engine::ui::SliderWithValueText>();
    engine::ui::Slider* slider = manager->GetSlider();
    // The plain name goes to the inner slider, and the object holding the value text gets the
    // "Manager" suffix.
    slider->GetGameObject()->SetName(name);
    manager->GetGameObject()->SetName(name + "Manager");
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(whole);
    manager->Refresh();  // the value text in the format of whole or decimal values
    if (engine::ui::Text* value = manager->ValueText()) value->SetColor(kText);
    return manager;
}

engine::ui::HorizontalSelector* Rows::Selector(const std::string& name, const std::string& label,
                                               std::vector<std::string> options) {
    GameObject* row = Row(name, label);
    // A share of 0.52 beside the label's 0.45 leaves 3% of the width as a gap. The options may be
    // empty if they are supplied later.
    const Vector2 size{width * 0.52f, 44};
    GameObject* go =
        engine::ui::HorizontalSelector::Create(row->GetTransform(), name, std::move(options), size);
    Place(go, {1, 0.5f}, {0, 0}, size);
    if (auto* t = go->GetTransform()->Find("Label"))
        if (auto* text = t->GetGameObject()->GetComponent<engine::ui::Text>())
            text->SetColor(kText);
    return go->GetComponent<engine::ui::HorizontalSelector>();
}

engine::ui::Button* Rows::Button(const std::string& name, const std::string& label,
                                 const std::string& caption) {
    GameObject* row = Row(name, label);
    engine::ui::Button* button =
        AddButton(row->GetTransform(), name, caption, {1, 0.5f}, {0, 0}, {width * 0.52f, 46});
    // The caption comes from the same table as the row's label, so both need entries there, or the
    // table must be empty.
    if (!table.empty())
        if (auto* text = button->GetGameObject()->GetComponentInChildren<engine::ui::Text>(true))
            Localize(text, table, caption);
    return button;
}

}  // namespace scenes::menu
