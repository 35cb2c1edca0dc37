// DefaultControls: the standard widget trees, wired.
#include "engine/ui/DefaultControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

const Color kText(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1);
const Color kBackground(1, 1, 1, 1);
// White at an alpha of 100 / 255, about 0.39, so what lies behind a panel or scroll view shows
// through.
const Color kPanel(1, 1, 1, 100 / 255.0f);
// Canvas units a wheel notch scrolls (about one list row) and the scrollbar's width.
constexpr float kScrollStep = 56.0f;
constexpr float kScrollbarWidth = 8.0f;
const Color kMark(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1);

// The size is a delta against the anchors: parts that are stretched afterwards pass {0, 0} and
// take their extent from the parent instead.
GameObject* Make(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    go->GetTransformAs<RectTransform>()->SetSizeDelta(size);
    return go;
}

// Callers use the result unchecked, so pass only objects created with a RectTransform, as Make and
// CreateCanvas do.
RectTransform* R(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

Text* AddLabel(GameObject* go, const std::string& text, int size, TextAnchor align) {
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(kText);
    return t;
}

}  // namespace

GameObject* DefaultControls::CreateCanvas(const std::string& name, Vector2 reference,
                                          int sortingOrder) {
    // Created without a parent, unlike the other widgets, so the canvas is a root object.
    GameObject* go = GameObject::Create<RectTransform>(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(reference);
    scaler->SetMatchWidthOrHeight(0.5f);
    // Comes after the scaler has its mode, reference and match, so the screen is applied with
    // these settings rather than the defaults.
    canvas->ApplyScreen();
    // Current() sees only systems that have registered by being enabled. The object search also
    // looks for one that exists but is not registered, so that a second is not created beside it.
    if (!EventSystem::Current() && !GameObject::FindObjectOfType<EventSystem>(true))
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return go;
}

GameObject* DefaultControls::CreatePanel(Transform* parent, const std::string& name) {
    GameObject* go = Make(parent, name, {0, 0});
    R(go)->Stretch();
    go->AddComponent<Image>()->SetColor(kPanel);
    return go;
}

GameObject* DefaultControls::CreateImage(Transform* parent, const std::string& name, Vector2 size) {
    GameObject* go = Make(parent, name, size);
    go->AddComponent<Image>();
    return go;
}

GameObject* DefaultControls::CreateText(Transform* parent, const std::string& name,
                                        const std::string& text, int fontSize, Vector2 size) {
    GameObject* go = Make(parent, name, size);
    AddLabel(go, text, fontSize, TextAnchor::UpperLeft);
    return go;
}

GameObject* DefaultControls::CreateButton(Transform* parent, const std::string& name,
                                          const std::string& label, Vector2 size) {
    GameObject* go = Make(parent, name, size);
    auto* bg = go->AddComponent<Image>();
    bg->SetColor(kBackground);
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(bg);
    GameObject* text = Make(R(go), "Text", {0, 0});
    R(text)->Stretch();
    // The label scales with the button: a height of 30 gives a font size of 18. The cast drops any
    // fraction.
    AddLabel(text, label, int(size.y * 0.6f), TextAnchor::MiddleCenter);
    return go;
}

GameObject* DefaultControls::CreateToggle(Transform* parent, const std::string& name,
                                          const std::string& label, Vector2 size) {
    GameObject* go = Make(parent, name, size);
    auto* toggle = go->AddComponent<Toggle>();
    GameObject* bg = Make(R(go), "Background", {size.y, size.y});
    R(bg)->SetAnchors({0, 1}, {0, 1});
    // The anchor is the parent's top-left corner and y points up. At a height of 20 the offset is
    // {10, -10}, which sets a box with a centred pivot flush with the top and left edges.
    R(bg)->SetAnchoredPosition({size.y / 2, -size.y / 2});
    auto* bgImage = bg->AddComponent<Image>();
    bgImage->SetColor(kBackground);
    GameObject* check = Make(R(bg), "Checkmark", {size.y * 0.7f, size.y * 0.7f});
    auto* checkImage = check->AddComponent<Image>();
    checkImage->SetColor(kMark);
    // The mark lies over the box, so it is left out of raycasts and the pointer hits the
    // Background image, from where events climb to the Toggle on the root.
    checkImage->SetRaycastTarget(false);
    GameObject* lbl = Make(R(go), "Label", {0, 0});
    R(lbl)->Stretch();
    // Starts the label 5 units right of the square box: at a height of 20 its left edge is at 25.
    R(lbl)->SetOffsetMin({size.y + 5, 0});
    AddLabel(lbl, label, int(size.y * 0.7f), TextAnchor::MiddleLeft);
    toggle->SetTargetGraphic(bgImage);
    toggle->SetCheckGraphic(checkImage);
    // Set after the check graphic is attached, and without notifying, so building the widget sends
    // no change event.
    toggle->SetIsOnWithoutNotify(true);
    return go;
}

GameObject* DefaultControls::CreateSlider(Transform* parent, const std::string& name,
                                          Vector2 size) {
    GameObject* go = Make(parent, name, size);
    GameObject* bg = Make(R(go), "Background", {0, 0});
    // The bar takes the middle half of the height: from 5 to 15 in a slider 20 high.
    R(bg)->SetAnchors({0, 0.25f}, {1, 0.75f});
    bg->AddComponent<Image>()->SetColor(Color(0.75f, 0.75f, 0.75f, 1));
    GameObject* fillArea = Make(R(go), "Fill Area", {0, 0});
    R(fillArea)->SetAnchors({0, 0.25f}, {1, 0.75f});
    // In a slider 160 wide the fill area runs from 5 to 145. The Fill's width delta of 10 adds 5
    // on each side with a centred pivot, so a fill anchored across the whole area ends at 150,
    // where the handle's centre also stops.
    R(fillArea)->SetOffsetMin({5, 0});
    R(fillArea)->SetOffsetMax({-15, 0});
    GameObject* fill = Make(R(fillArea), "Fill", {10, 0});
    fill->AddComponent<Image>()->SetColor(Color(0.35f, 0.6f, 0.95f, 1));
    GameObject* handleArea = Make(R(go), "Handle Slide Area", {0, 0});
    R(handleArea)->Stretch();
    // The inset is half the handle's width of 20, so the handle's centre can travel from 10 to 150
    // in a slider 160 wide without its edges leaving the widget.
    R(handleArea)->SetOffsetMin({10, 0});
    R(handleArea)->SetOffsetMax({-10, 0});
    GameObject* handle = Make(R(handleArea), "Handle", {20, 0});
    auto* handleImage = handle->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    slider->SetFillRect(R(fill));
    slider->SetHandleRect(R(handle));
    slider->SetTargetGraphic(handleImage);
    return go;
}

GameObject* DefaultControls::CreateInputField(Transform* parent, const std::string& name,
                                              const std::string& placeholder, Vector2 size) {
    GameObject* go = Make(parent, name, size);
    auto* bg = go->AddComponent<Image>();
    bg->SetColor(kBackground);
    int fontSize = int(size.y * 0.5f);
    GameObject* ph = Make(R(go), "Placeholder", {0, 0});
    R(ph)->Stretch();
    // At a height of 30 the insets leave 30 - 6 - 7 = 17 units for text of size 15. The value text
    // below uses the same insets so that typed text appears where the hint was; change both
    // together.
    R(ph)->SetOffsetMin({10, 6});
    R(ph)->SetOffsetMax({-10, -7});
    Text* phText = AddLabel(ph, placeholder, fontSize, TextAnchor::MiddleLeft);
    phText->SetFontStyle(FontStyle::Italic);
    // Replaces the opaque colour set by AddLabel with the same colour at half alpha, to tell the
    // hint from a real value.
    phText->SetColor(Color(kText.r, kText.g, kText.b, 0.5f));
    GameObject* txt = Make(R(go), "Text", {0, 0});
    R(txt)->Stretch();
    R(txt)->SetOffsetMin({10, 6});
    R(txt)->SetOffsetMax({-10, -7});
    Text* valueText = AddLabel(txt, "", fontSize, TextAnchor::MiddleLeft);
    auto* field = go->AddComponent<InputField>();
    field->SetTargetGraphic(bg);
    field->SetTextComponent(valueText);
    field->SetPlaceholder(phText);
    return go;
}

GameObject* DefaultControls::CreateDropdown(Transform* parent, const std::string& name,
                                            const std::vector<std::string>& options, Vector2 size) {
    GameObject* go = Make(parent, name, size);
    auto* bg = go->AddComponent<Image>();
    bg->SetColor(kBackground);
    GameObject* lbl = Make(R(go), "Label", {0, 0});
    R(lbl)->Stretch();
    R(lbl)->SetOffsetMin({10, 6});
    // The arrow is 20 wide and centred 15 from the right edge, so it covers 5 to 25 from that
    // edge. An inset of 25 ends the caption where the arrow begins.
    R(lbl)->SetOffsetMax({-25, -7});
    Text* caption = AddLabel(lbl, "", int(size.y * 0.5f), TextAnchor::MiddleLeft);
    GameObject* arrow = Make(R(go), "Arrow", {20, 20});
    R(arrow)->SetAnchors({1, 0.5f}, {1, 0.5f});
    R(arrow)->SetAnchoredPosition({-15, 0});
    auto* arrowText = AddLabel(arrow, "\xE2\x96\xBC", int(size.y * 0.4f), TextAnchor::MiddleCenter);
    (void)arrowText;
    auto* dd = go->AddComponent<Dropdown>();
    dd->SetTargetGraphic(bg);
    // Refreshes the caption at once, which leaves it empty as there are no options yet. AddOptions
    // below refreshes it again and shows the first option, because the value starts at 0.
    dd->SetCaptionText(caption);
    // Rows in the open list are as high as the closed dropdown, and their font matches the
    // caption's.
    dd->Style().itemHeight = size.y;
    dd->Style().fontSize = int(size.y * 0.5f);
    dd->AddOptions(options);
    return go;
}

GameObject* DefaultControls::CreateScrollView(Transform* parent, const std::string& name,
                                              Vector2 size) {
    GameObject* go = Make(parent, name, size);
    go->AddComponent<Image>()->SetColor(kPanel);
    GameObject* viewport = Make(R(go), "Viewport", {0, 0});
    R(viewport)->Stretch();
    R(viewport)->SetPivot({0, 1});
    viewport->AddComponent<RectMask2D>();
    // With the anchors set below, the width delta of 0 means the viewport's full width, and the
    // height starts equal to the view's own height.
    GameObject* content = Make(R(viewport), "Content", {0, size.y});
    R(content)->SetAnchors({0, 1}, {1, 1});
    // A top pivot keeps the upper edge in place when the content's height changes, so added rows
    // extend it downwards.
    R(content)->SetPivot({0, 1});
    R(content)->SetAnchoredPosition({0, 0});
    auto* sr = go->AddComponent<ScrollRect>();
    sr->SetViewport(R(viewport));
    sr->SetContent(R(content));
    sr->SetHorizontal(false);
    // A wheel notch moves a list of ordinary rows by about one row.
    sr->SetScrollSensitivity(kScrollStep);
    // A thin bar along the right edge, over the rows; it shows only for a long list.
    GameObject* track = Make(R(go), "Scrollbar", {kScrollbarWidth, 0});
    R(track)->SetAnchors({1, 0}, {1, 1});
    R(track)->SetPivot({1, 0.5f});
    // With the pivot on its right edge, the 8 unit bar covers 2 to 10 units from the view's right
    // side. It is a child of the root, not of the masked viewport.
    R(track)->SetAnchoredPosition({-2, 0});
    auto* trackImage = track->AddComponent<Image>();
    trackImage->SetColor(Color(1, 1, 1, 0.08f));
    // Neither the track nor the handle is a raycast target, so presses and wheel events over the
    // bar reach the rows beneath, and the pointer cannot grab the bar.
    trackImage->SetRaycastTarget(false);
    GameObject* handle = Make(R(track), "Handle", {0, 0});
    auto* handleImage = handle->AddComponent<Image>();
    handleImage->SetColor(Color(1, 1, 1, 0.45f));
    handleImage->SetRaycastTarget(false);
    sr->SetVerticalScrollbar(R(track), R(handle));
    return go;
}

}  // namespace engine::ui
