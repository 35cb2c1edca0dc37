// PlaylistWidgets: the look and building blocks shared by the playlist panel's windows and
// the playlist editor: rows, labels, buttons, toggles, lists, category pickers. Canvas units
// of the 1920x1080 reference screen, centred.
#pragma once

#include <string>

#include "content/playlists/PlaylistListControllerLocal.h"
#include "content/playlists/PlaylistTaskOrderElement.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/training/TrainingCategoryPickerElement.h"
#include "menus/widgets/SelectorButtonPlaylist.h"
#include "menus/widgets/SelectorButtonTask.h"

namespace scenes::playlist_widgets {

using engine::GameObject;
using engine::Vector2;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;
using engine::ui::Text;

// Canvas units of the 1920x1080 reference screen, centred.
inline const engine::Color kPanel(0.08f, 0.09f, 0.11f, 1.0f);
// Very nearly opaque, because the editor is drawn over the panel and the panel's contents must not
// show through.
inline const engine::Color kEditorPanel(0.06f, 0.07f, 0.09f, 0.99f);
inline const engine::Color kRow(0.16f, 0.17f, 0.2f, 1);
inline const engine::Color kText(0.93f, 0.94f, 0.96f, 1);
inline const engine::Color kQuiet(0.66f, 0.69f, 0.74f, 1);
// Translucent at alpha 0.3, so what lies beneath still shows. It marks both the chosen tab and the
// selected row.
inline const engine::Color kHighlight(1, 0.8f, 0.2f, 0.3f);
inline const engine::Color kCustomIcon(0.95f, 0.55f, 0.2f, 1);
inline const engine::Color kOnlineIcon(0.3f, 0.6f, 1.0f, 1);
// Labels on the light buttons: dark when chosen, grey otherwise.
inline const engine::Color kChosenLabel(0.1f, 0.1f, 0.12f, 1);
inline const engine::Color kOtherLabel(0.45f, 0.46f, 0.5f, 1);
// The new-playlist button derives its height from this value, 64 + 16 = 80, so changing it resizes
// both.
constexpr float kPlaylistRowHeight = 64.0f;
constexpr float kEditorRowHeight = 72.0f;
constexpr float kPickerRowHeight = 56.0f;

// The helpers here use the result without a null check, so the object must have been created with
// a RectTransform.
inline RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Sets position and size and leaves anchors and pivot alone, so the meaning of the position
// depends on those. With centred anchors it counts from the parent's centre; with anchors at {1,
// 0.5} it counts from the middle of the right edge. Returns the same object so that calls can be
// chained.
inline GameObject* Place(GameObject* go, Vector2 position, Vector2 size) {
    RectOf(go)->SetAnchoredPosition(position);
    RectOf(go)->SetSizeDelta(size);
    return go;
}

// Makes an object with a rect and no graphic, for grouping. It has no useful size until the caller
// stretches it or sets one.
inline GameObject* Rect(engine::Transform* parent, const std::string& name) {
    return GameObject::Create<RectTransform>(name, parent);
}

// Adds a binding component to the text's own object and points it at an entry of the
// "UIText_PlayList" table. Call it once for a text: a second call would add a second binding, and
// both would write to the same target.
inline void Localize(Text* text, const std::string& entry) {
    auto* binding = text->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    // The target is registered before the string reference is set, so the text is already
    // connected when the binding learns which entry to use.
    binding->AddTarget(text);
    binding->SetStringReference(engine::LocalizedString("UIText_PlayList", entry));
}

// The entry is the first text shown as well as the localisation key. An empty entry makes a blank
// label with no binding, for text that code fills in; a binding there would compete with it. The
// colour is set to kText, and callers wanting another one change it on the returned Text.
inline Text* Label(engine::Transform* parent, const std::string& name, const std::string& entry,
                   int size, Vector2 position, Vector2 box,
                   engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleLeft) {
    GameObject* go = DefaultControls::CreateText(parent, name, entry, size, box);
    Place(go, position, box);
    auto* text = go->GetComponent<Text>();
    text->SetAlignment(align);
    text->SetColor(kText);
    if (!entry.empty()) Localize(text, entry);
    return text;
}

// A button whose label follows a "UIText_PlayList" entry (none for fixed labels).
inline engine::ui::Button* Button(engine::Transform* parent, const std::string& name,
                                  const std::string& label, Vector2 position, Vector2 size,
                                  bool localized = true) {
    // The label is passed as the starting text in both cases. With localized set it is also the
    // entry key; without it, the label stays on the button exactly as given.
    GameObject* go = DefaultControls::CreateButton(parent, name, label, size);
    Place(go, position, size);
    if (localized)
        if (engine::Transform* t = go->GetTransform()->Find("Text"))
            if (auto* text = t->GetGameObject()->GetComponent<Text>()) Localize(text, label);
    return go->GetComponent<engine::ui::Button>();
}

// The entry is used as starting text and as localisation key. Toggles have a fixed size of 260 by
// 44, so callers choose only the position.
inline engine::ui::Toggle* Toggle(engine::Transform* parent, const std::string& name,
                                  const std::string& entry, Vector2 position) {
    GameObject* go = DefaultControls::CreateToggle(parent, name, entry, {260, 44});
    Place(go, position, {260, 44});
    // The toggle's text child is called "Label", unlike the "Text" child of buttons. If it is not
    // found, the toggle is still returned, without the colour and the binding.
    if (engine::Transform* t = go->GetTransform()->Find("Label"))
        if (auto* text = t->GetGameObject()->GetComponent<Text>()) {
            text->SetColor(kText);
            Localize(text, entry);
        }
    return go->GetComponent<engine::ui::Toggle>();
}

// Rows belong under this inner rect, not under the scroll view itself, or they would neither
// scroll nor be clipped. The result is null if the path does not exist or does not end in a
// RectTransform, and the callers store it unchecked.
inline RectTransform* ScrollContent(GameObject* scroll) {
    engine::Transform* content = scroll->GetTransform()->Find("Viewport/Content");
    return content ? dynamic_cast<RectTransform*>(content) : nullptr;
}

// TList must be a component with a contentParent field that accepts a RectTransform pointer. That
// field is filled after AddComponent returns, so the component cannot use it while it is being
// added.
template <class TList>
TList* List(engine::Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* go = DefaultControls::CreateScrollView(parent, name, size);
    Place(go, position, size);
    auto* list = go->AddComponent<TList>();
    list->contentParent = ScrollContent(go);
    return list;
}

// A top-anchored, full-width row root of `height`.
inline GameObject* RowRoot(engine::Transform* parent, const std::string& name, float height) {
    GameObject* root = Rect(parent, name);
    RectTransform* r = RectOf(root);
    // Both anchors lie on the parent's top edge, from left to right, so a width delta of 0 means
    // the parent's full width. With the pivot at the top, y is the row's upper edge: a row at y
    // -128 starts 128 units below the parent's top.
    r->SetAnchors({0, 1}, {1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({0, height});
    return root;
}

// The look shared by the selectable rows: background, zebra shade, selected shade, name.
template <class TRow>
TRow* SelectableRow(GameObject* root) {
    // The background is on the root and the shades and the name are its children, created in
    // drawing order: light shade, selected shade, name. Creating the name earlier would put the
    // shades over the text.
    auto* background = root->AddComponent<engine::ui::Image>();
    background->SetColor(kRow);
    // The button's target graphic is the root's own image, so its state colours act on the row
    // background and not on the shades.
    root->AddComponent<engine::ui::Button>()->SetTargetGraphic(background);
    GameObject* light = DefaultControls::CreatePanel(root->GetTransform(), "LightBackground");
    // White at alpha 0.06 lightens the row colour slightly: its red value of 0.16 becomes 0.16 *
    // 0.94 + 0.06, about 0.21.
    light->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 1, 1, 0.06f));
    GameObject* selected = DefaultControls::CreatePanel(root->GetTransform(), "SelectedBackground");
    selected->GetComponent<engine::ui::Image>()->SetColor(kHighlight);
    GameObject* name = DefaultControls::CreateText(root->GetTransform(), "Name", "", 26);
    RectOf(name)->Stretch();
    // Indents the name 24 units from the row's left edge; the other sides stay flush with the row.
    RectOf(name)->SetOffsetMin({24, 0});
    auto* text = name->GetComponent<Text>();
    text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    auto* row = root->AddComponent<TRow>();
    // The starting colour comes from the row component's own notSelected value, which is why the
    // component is added before the colour is set. A fixed colour here could differ from the one
    // the row uses when it is not selected.
    text->SetColor(row->notSelected);
    row->text = text;
    // Neither shade is switched off here. The row component receives both images, so that it can
    // control which of them shows.
    row->imageLightBackground = light->GetComponent<engine::ui::Image>();
    row->imageSelectedBackground = selected->GetComponent<engine::ui::Image>();
    return row;
}

inline engine::Prefab PlaylistRowTemplate() {
    return {"PlaylistRow", [](engine::Transform* parent) {
                GameObject* root = RowRoot(parent, "PlaylistRow", kPlaylistRowHeight);
                SelectableRow<SelectorButtonPlaylist>(root);
                return root;
            }};
}

// Serves the ranked and the custom picker alike. It differs from the playlist row in its component
// and in its height, 56 units instead of 64.
inline engine::Prefab TaskRowTemplate() {
    return {"TaskRow", [](engine::Transform* parent) {
                GameObject* root = RowRoot(parent, "TaskRow", kPickerRowHeight);
                SelectableRow<SelectorButtonTask>(root);
                return root;
            }};
}

inline engine::Prefab NewPlaylistButtonTemplate() {
    return {"ButtonNewPlaylist", [](engine::Transform* parent) {
                // CreateButton supplies the root, so RowRoot cannot be used, and the same anchors
                // and pivot are set by hand below. This lets the button stand in a list like a
                // row, at full width and 80 units high.
                GameObject* root =
                    DefaultControls::CreateButton(parent, "ButtonNewPlaylist", "NewPlaylist");
                RectTransform* r = RectOf(root);
                r->SetAnchors({0, 1}, {1, 1});
                r->SetPivot({0.5f, 1});
                r->SetSizeDelta({0, kPlaylistRowHeight + 16});
                if (engine::Transform* t = root->GetTransform()->Find("Text"))
                    if (auto* text = t->GetGameObject()->GetComponent<Text>()) {
                        text->SetFontSize(30);
                        Localize(text, "NewPlaylist");
                    }
                return root;
            }};
}

// A small square icon with a letter, off until the row switches it on.
inline engine::ui::Image* Icon(engine::Transform* parent, const std::string& name,
                               const std::string& letter, engine::Color colour, Vector2 position) {
    GameObject* go = DefaultControls::CreateImage(parent, name, {44, 44});
    // Set before Place so that the position counts from the middle of the parent's right edge. At
    // {-40, 0} the 44-unit icon lies between 62 and 18 units from that edge.
    RectOf(go)->SetAnchors({1, 0.5f}, {1, 0.5f});
    Place(go, position, {44, 44});
    auto* image = go->GetComponent<engine::ui::Image>();
    image->SetColor(colour);
    GameObject* text =
        DefaultControls::CreateText(go->GetTransform(), "Letter", letter, 24, {44, 44});
    text->GetComponent<Text>()->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The letter is a child of the icon, so it is hidden and shown together with it. To show the
    // icon, activate its game object; enabling the image alone is not enough.
    go->SetActive(false);
    return image;
}

inline engine::Prefab DetailRowTemplate() {
    return {"PlaylistTaskRow", [](engine::Transform* parent) {
                // The height comes from the controller's constant, not from one of the row heights
                // above, so that the row built here and the controller that uses it cannot drift
                // apart.
                GameObject* root =
                    RowRoot(parent, "PlaylistTaskRow", PlaylistListControllerLocal::TaskRowHeight);
                GameObject* back = DefaultControls::CreatePanel(root->GetTransform(), "Background");
                RectOf(back)->SetOffsetMin({0, 4});
                RectOf(back)->SetOffsetMax({0, -4});
                back->GetComponent<engine::ui::Image>()->SetColor(kRow);
                auto* row = root->AddComponent<PlaylistTaskOrderElement>();
                // The texts and icons are children of the row root, beside the background panel.
                // They are created after it and therefore draw over it.
                engine::Transform* t = root->GetTransform();
                GameObject* index = DefaultControls::CreateText(t, "Index", "", 26, {60, 60});
                RectOf(index)->SetAnchors({0, 0.5f}, {0, 0.5f});
                // The index box covers 10 to 70 from the row's left edge. The name, with its pivot
                // on the left, runs from 84 to 644.
                Place(index, {40, 0}, {60, 60});
                index->GetComponent<Text>()->SetColor(kQuiet);
                index->GetComponent<Text>()->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
                GameObject* name = DefaultControls::CreateText(t, "TaskName", "", 28, {560, 60});
                RectOf(name)->SetAnchors({0, 0.5f}, {0, 0.5f});
                RectOf(name)->SetPivot({0, 0.5f});
                Place(name, {84, 0}, {560, 60});
                name->GetComponent<Text>()->SetColor(kText);
                name->GetComponent<Text>()->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
                // Custom and online task names are players' text: shown as typed.
                name->GetComponent<Text>()->SetRichText(false);
                row->orderIndex = index->GetComponent<Text>();
                row->textTaskName = name->GetComponent<Text>();
                // Both icons use the same spot, so showing both at once would draw one over the
                // other.
                row->imageCustomized = Icon(t, "IconCustomized", "C", kCustomIcon, {-40, 0});
                row->imageOnline = Icon(t, "IconOnline", "O", kOnlineIcon, {-40, 0});
                return root;
            }};
}

// Works for member functions that take no arguments and return nothing. The listener holds a
// reference and checks it on a click, so the button may outlive its owner. Binding the same pair
// twice makes one click call the function twice.
template <class TOwner>
inline void Bind(engine::ui::Button* button, TOwner* owner, void (TOwner::*op)()) {
    engine::Ref<TOwner> ref(owner);
    button->OnClick().AddListener([ref, op] {
        if (ref) (ref.Get()->*op)();
    });
}

// The default width of 190 equals the step with which the editor spaces its genre pickers; a wider
// picker would overlap its neighbour there. The label is used as given, with no localisation
// binding added here.
inline TrainingCategoryPickerElement* GenrePicker(engine::Transform* parent,
                                                  const std::string& name, const std::string& label,
                                                  float x, float y = 420, float width = 190) {
    GameObject* go = DefaultControls::CreateButton(parent, name, label, {width, 56});
    Place(go, {x, y}, {width, 56});
    GameObject* underline =
        DefaultControls::CreateImage(go->GetTransform(), "Underline", {width, 4});
    RectOf(underline)->SetAnchors({0.5f, 0}, {0.5f, 0});
    // A horizontal scale of 0 makes the underline invisible at first while it keeps its full size.
    // The picker component gets this rect, so the line can be shown by raising the scale towards
    // 1.
    RectOf(underline)->SetLocalScale({0, 1, 1});
    underline->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 0.78f, 0.2f, 1));
    auto* picker = go->AddComponent<TrainingCategoryPickerElement>();
    picker->rectUnderline = RectOf(underline);
    picker->colorSelected = kChosenLabel;
    picker->colorNonSelected = kOtherLabel;
    // The label is handed to the picker as a coloured element, to go with the selected and
    // non-selected colours set above. Without a "Text" child the list stays empty.
    if (engine::Transform* t = go->GetTransform()->Find("Text"))
        if (auto* text = t->GetGameObject()->GetComponent<Text>())
            picker->coloredElements.push_back(text);
    return picker;
}

}  // namespace scenes::playlist_widgets
