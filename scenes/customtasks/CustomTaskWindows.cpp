// CustomTaskWindows: builds the custom tab, the share and import panels and the editor.
#include "scenes/customtasks/CustomTaskWindows.h"

#include <string>

#include "content/customtasks/CustomImportUI.h"
#include "content/customtasks/CustomParameterUI.h"
#include "content/customtasks/CustomParameterUIElement.h"
#include "content/customtasks/CustomSharePanel.h"
#include "content/customtasks/CustomTaskRecords.h"
#include "content/customtasks/OldCustomTaskMigration.h"
#include "content/customtasks/TaskListControllerCustom.h"
#include "content/customtasks/TaskListGeneratorCustom.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/widgets/RangeSlider.h"
#include "menus/training/TrainingPanel.h"
#include "menus/training/TrainingUI.h"
#include "menus/widgets/ScrollTextField.h"
#include "menus/widgets/SelectorListTask.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;
using engine::ui::Text;

// Canvas units of a 1920x1080 reference screen.
constexpr float kParameterRowHeight = 96.0f;
const engine::Color kTextColour(0.93f, 0.94f, 0.96f, 1.0f);
const engine::Color kSecondaryTextColour(0.66f, 0.69f, 0.74f, 1.0f);
// Background of the editor window and its parameter list, nearly opaque. The lighter, opaque card
// colour sets the rows and the smaller panels off against it.
const engine::Color kPanelColour(0.08f, 0.09f, 0.11f, 0.98f);
const engine::Color kCardColour(0.14f, 0.15f, 0.18f, 1.0f);

// The callers use the result unchecked, so the object must have been created with a RectTransform,
// as the default controls and Create<RectTransform> do here.
RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Anchored at `anchor` (pivot there too), at `position` from it, of `size`.
GameObject* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* r = RectOf(go);
    r->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the position is the gap between matching corners: anchor {1,
    // 0} with position {-80, 50} leaves 80 units to the parent's right edge and 50 below. At {0.5,
    // 0.5} it is the offset between the two centres.
    r->SetPivot(anchor);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return go;
}

// `box` is both the size given to the control and the size set by Place. `value` is the starting
// text; captions then get a Localize binding, while readouts are left for their owning component
// to fill.
Text* AddText(engine::Transform* parent, const std::string& name, const std::string& value,
              int size, Vector2 anchor, Vector2 position, Vector2 box,
              engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleLeft,
              engine::Color colour = kTextColour) {
    GameObject* go = DefaultControls::CreateText(parent, name, value, size, box);
    Place(go, anchor, position, box);
    auto* text = go->GetComponent<Text>();
    text->SetAlignment(align);
    text->SetColor(colour);
    return text;
}

// Only builds and places the button. The caller attaches the click, through Bind or by handing the
// button to a controller.
engine::ui::Button* AddButton(engine::Transform* parent, const std::string& name,
                              const std::string& label, Vector2 anchor, Vector2 position,
                              Vector2 size) {
    GameObject* go = DefaultControls::CreateButton(parent, name, label, size);
    Place(go, anchor, position, size);
    return go->GetComponent<engine::ui::Button>();
}

// Puts the localisation component on the text's own object, so the binding shares the lifetime of
// the label it writes to. Call it once per text, as each call adds another component.
void Localize(Text* text, const std::string& table, const std::string& entry) {
    auto* binding = text->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    binding->AddTarget(text);
    binding->SetStringReference(engine::LocalizedString(table, entry));
}

// Relies on the button's label being a direct child named "Text". If there is none, the button
// keeps the label it was created with. The entry is looked up in the custom training table.
void LocalizeLabel(engine::ui::Button* button, const std::string& entry) {
    if (engine::Transform* label = button->GetTransform()->Find("Text"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>())
            Localize(text, "UIText_Training_Custom", entry);
}

engine::ui::InputField* AddInput(engine::Transform* parent, const std::string& name,
                                 const std::string& placeholder, Vector2 anchor, Vector2 position,
                                 Vector2 size) {
    GameObject* go = DefaultControls::CreateInputField(parent, name, placeholder, size);
    Place(go, anchor, position, size);
    return go->GetComponent<engine::ui::InputField>();
}

// A field for several lines: a text size that suits a line, not the box, and text from the top.
engine::ui::InputField* MultiLine(engine::ui::InputField* field, int fontSize) {
    field->SetLineType(engine::ui::InputField::LineType::MultiLineNewline);
    // The typed text and the placeholder are separate children, so both get the same size and
    // alignment; otherwise the text would shift when the first character replaces the placeholder.
    for (const char* part : {"Text", "Placeholder"})
        if (engine::Transform* t = field->GetTransform()->Find(part))
            if (auto* text = t->GetGameObject()->GetComponent<Text>()) {
                text->SetFontSize(fontSize);
                text->SetAlignment(engine::ui::TextAnchor::UpperLeft);
            }
    // Handing the field back lets the call wrap AddInput in one expression.
    return field;
}

// A hidden canvas group on `go`: alpha 0, no input.
engine::ui::CanvasGroup* HiddenGroup(GameObject* go) {
    // The object itself can stay active while hidden, so its components keep running. Raycasts
    // must be off as well as alpha, or an invisible full-screen panel would still take the clicks
    // meant for the menu beneath it.
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

// Connects a click to a member function without arguments. The listener holds a Ref rather than
// the raw pointer, so a click that comes after the target is destroyed does nothing.
template <class T>
void Bind(engine::ui::Button* button, T* target, void (T::*operation)()) {
    engine::Ref<T> ref(target);
    button->OnClick().AddListener([ref, operation] {
        if (ref) (ref.Get()->*operation)();
    });
}

// ---- the editor's rows ----

// The frame every row shares: a dark bar across the content with the label on its left.
template <class TRow>
TRow* RowFrame(engine::Transform* parent, const std::string& name, GameObject*& root) {
    // `root` is an output: the caller parents its own controls to it and returns it as the
    // prefab's instance, while the function's result is the row component whose fields are still
    // to be filled.
    root = GameObject::Create<RectTransform>(name, parent);
    RectTransform* r = RectOf(root);
    // Anchored to both ends of the parent's top edge, so a width delta of 0 means the full content
    // width and only the height is fixed.
    r->SetAnchors({0, 1}, {1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({0, kParameterRowHeight});
    // The bar leaves a gap below it inside the row's height.
    GameObject* bar = DefaultControls::CreatePanel(root->GetTransform(), "Background");
    // Raising the lower edge by 8 leaves a bar of 96 - 8 = 88 units, and the remaining 8 separate
    // it from the next row.
    RectOf(bar)->SetOffsetMin({0, 8});
    bar->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    auto* row = root->AddComponent<TRow>();
    row->textParameterName =
        AddText(root->GetTransform(), "Label", "", 26, {0, 0.5f}, {24, 0}, {420, 60});
    return row;
}

// One builder serves both number kinds: `whole` chooses the row component, and the layout is the
// same. The flag is captured by value because the prefab's function runs long after this call has
// returned.
engine::Prefab SliderRow(bool whole) {
    return engine::Prefab{
        whole ? "IntRow" : "FloatRow", [whole](engine::Transform* parent) {
            GameObject* root = nullptr;
            engine::ui::Slider* slider = nullptr;
            Text* value = nullptr;
            // A generic lambda, since the two row types are distinct and only need to share the
            // member names `slider` and `textValue`. RowFrame is evaluated as its argument, so
            // `root` is already set when the body uses it as a parent.
            auto build = [&](auto* row) {
                GameObject* s =
                    DefaultControls::CreateSlider(root->GetTransform(), "Slider", {560, 28});
                // The label ends at 24 + 420 = 444 and the slider covers 470 to 1030. In a row
                // 1220 wide the value box covers 1056 to 1196, so the three do not overlap.
                Place(s, {0, 0.5f}, {470, 0}, {560, 28});
                slider = s->GetComponent<engine::ui::Slider>();
                value = AddText(root->GetTransform(), "Value", "", 26, {1, 0.5f}, {-24, 0},
                                {140, 60}, engine::ui::TextAnchor::MiddleRight);
                row->slider = slider;
                row->textValue = value;
            };
            if (whole)
                build(RowFrame<CustomParameterIntUIElement>(parent, "IntRow", root));
            else
                build(RowFrame<CustomParameterFloatUIElement>(parent, "FloatRow", root));
            return root;
        }};
}

// Same scheme as SliderRow, with a two-handled slider and a text for each end; the row types must
// both have `slider`, `textLow` and `textHigh`.
engine::Prefab RangeRow(bool whole) {
    return engine::Prefab{
        whole ? "IntRangeRow" : "RangeRow", [whole](engine::Transform* parent) {
            GameObject* root = nullptr;
            auto build = [&](auto* row) {
                GameObject* s =
                    engine::ui::RangeSlider::Create(root->GetTransform(), "RangeSlider", {460, 28});
                // The slider starts at 570 to make room for the low value, which covers 450 to
                // 560, and still ends at 570 + 460 = 1030, level with the single sliders of the
                // other rows.
                Place(s, {0, 0.5f}, {570, 0}, {460, 28});
                row->slider = s->GetComponent<engine::ui::RangeSlider>();
                row->textLow = AddText(root->GetTransform(), "LowValue", "", 26, {0, 0.5f},
                                       {450, 0}, {110, 60}, engine::ui::TextAnchor::MiddleRight);
                row->textHigh = AddText(root->GetTransform(), "HighValue", "", 26, {1, 0.5f},
                                        {-24, 0}, {140, 60}, engine::ui::TextAnchor::MiddleRight);
            };
            if (whole)
                build(RowFrame<CustomParameterIntRangeUIElement>(parent, "IntRangeRow", root));
            else
                build(RowFrame<CustomParameterRangeUIElement>(parent, "RangeRow", root));
            return root;
        }};
}

void BuildEditor(engine::Transform* canvasRoot) {
    GameObject* window = DefaultControls::CreatePanel(canvasRoot, "CustomParameterWindow");
    // Inactive while it is put together, so that the editor component does not start before its
    // fields are set. The last statement activates it, and from then on the canvas group alone
    // keeps it out of sight.
    window->SetActive(false);
    window->GetComponent<engine::ui::Image>()->SetColor(kPanelColour);
    engine::ui::CanvasGroup* group = HiddenGroup(window);
    auto* editor = window->AddComponent<CustomParameterUI>();
    editor->canvas = group;
    engine::Transform* t = window->GetTransform();

    Localize(AddText(t, "Caption", "Customize", 48, {0.5f, 1}, {0, -40}, {1200, 70},
                     engine::ui::TextAnchor::MiddleCenter),
             "UIText_Training_Custom", "EditorTitle");
    // Starts empty and has no localisation binding, unlike the caption above it, because it names
    // a task rather than showing a fixed string.
    editor->textBaseTask = AddText(t, "BaseTaskName", "", 26, {0.5f, 1}, {0, -100}, {1200, 40},
                                   engine::ui::TextAnchor::MiddleCenter, kSecondaryTextColour);

    Localize(AddText(t, "NameLabel", "Name", 26, {0, 1}, {80, -150}, {440, 40},
                     engine::ui::TextAnchor::MiddleLeft, kSecondaryTextColour),
             "UIText_Training_Custom", "Name");
    editor->inputTaskName = AddInput(t, "InputTaskName", "New Task", {0, 1}, {80, -195}, {440, 60});
    // The limit is the records' own constant, so the field and the stored records go by one
    // maximum name length.
    editor->inputTaskName->SetCharacterLimit(int(CustomTaskRecords::MaxTaskNameChars));
    Localize(AddText(t, "DescriptionLabel", "Description", 26, {0, 1}, {80, -290}, {440, 40},
                     engine::ui::TextAnchor::MiddleLeft, kSecondaryTextColour),
             "UIText_Training_Custom", "Description");
    editor->inputDescription =
        MultiLine(AddInput(t, "InputDescription", "", {0, 1}, {80, -335}, {440, 420}), 24);

    // On the 1920x1080 reference the list runs from x = 1920 - 80 - 1220 = 620 to 1840, leaving
    // 100 units beside the left column, which ends at 520. Its bottom is at 150 + 760 = 910 from
    // the top, 40 above the buttons. Widening either column has to respect these gaps.
    GameObject* scroll = DefaultControls::CreateScrollView(t, "ParameterList", {1220, 760});
    Place(scroll, {1, 1}, {-80, -150}, {1220, 760});
    scroll->GetComponent<engine::ui::Image>()->SetColor(kPanelColour);
    // The rows go into the scroll view's inner content, not the view itself. The path must match
    // the children CreateScrollView makes; if it does not, `content` stays unset.
    if (engine::Transform* content = scroll->GetTransform()->Find("Viewport/Content"))
        editor->content = dynamic_cast<RectTransform*>(content);
    // The editor receives templates, not rows: nothing is created here, and it can instantiate
    // whichever kind a parameter needs. The argument is true for whole numbers.
    editor->floatRowTemplate = SliderRow(false);
    editor->intRowTemplate = SliderRow(true);
    editor->rangeRowTemplate = RangeRow(false);
    editor->intRangeRowTemplate = RangeRow(true);

    engine::ui::Button* save = AddButton(t, "ButtonSave", "Save", {1, 0}, {-80, 50}, {300, 80});
    LocalizeLabel(save, "Save");
    Bind(save, editor, &CustomParameterUI::SaveParams);
    // Save reaches from 80 to 380 units off the right edge, so Cancel at 410 leaves a gap of 30.
    engine::ui::Button* cancel =
        AddButton(t, "ButtonCancel", "Cancel", {1, 0}, {-410, 50}, {300, 80});
    LocalizeLabel(cancel, "Cancel");
    Bind(cancel, editor, &CustomParameterUI::Cancel);
    window->SetActive(true);
}

void BuildImportPanel(engine::Transform* canvasRoot) {
    // A full-screen dimmer that takes the clicks around the panel while it is shown.
    GameObject* root = DefaultControls::CreatePanel(canvasRoot, "CustomImportPanel");
    // Built inactive and activated at the end, as the editor is, so the import component has its
    // group and input field before it starts.
    root->SetActive(false);
    root->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.6f));
    engine::ui::CanvasGroup* group = HiddenGroup(root);
    auto* import = root->AddComponent<CustomImportUI>();
    import->canvas = group;
    // The visible box is a child of the dimmer, so the group on the root shows and hides both
    // together.
    GameObject* panel = DefaultControls::CreateImage(root->GetTransform(), "Panel", {1000, 460});
    Place(panel, {0.5f, 0.5f}, {0, 0}, {1000, 460});
    panel->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    engine::Transform* t = panel->GetTransform();
    Localize(AddText(t, "Caption", "Import a task", 40, {0.5f, 1}, {0, -30}, {900, 60},
                     engine::ui::TextAnchor::MiddleCenter),
             "UIText_Training_Custom", "ImportTitle");
    import->codeInput =
        MultiLine(AddInput(t, "CodeInput", "tmdoc_...", {0.5f, 1}, {0, -120}, {900, 180}), 22);
    // From the panel's centre this button covers x = 190 to 450, and its middle is at -230 + 40 +
    // 38 = -152. Cancel has a different parent and repeats that height by hand, ending at 40 + 130
    // = 170, 20 units to the left. Moving or resizing the panel means recomputing Cancel's
    // position.
    engine::ui::Button* ok = AddButton(t, "ButtonImport", "Import", {1, 0}, {-50, 40}, {260, 76});
    LocalizeLabel(ok, "Import");
    Bind(ok, import, &CustomImportUI::ButtonImport);
    // On the panel's lower edge, but a child of the root: Escape presses it from there.
    engine::ui::Button* cancel = AddButton(root->GetTransform(), "ButtonCancel", "Cancel",
                                           {0.5f, 0.5f}, {40, -152}, {260, 76});
    LocalizeLabel(cancel, "Cancel");
    Bind(cancel, import, &CustomImportUI::ButtonCancel);
    root->SetActive(true);
}

// The dimmer and the sliding panel are siblings, with the panel created second so that it draws
// over the dimmer and gets the clicks on its own area. Returns the component, for the list
// controller to open.
CustomSharePanel* BuildSharePanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create<RectTransform>("CustomSharePanel", parent);
    RectOf(root)->Stretch();
    root->SetActive(false);
    root->AddComponent<engine::ui::CanvasGroup>();

    GameObject* background =
        DefaultControls::CreatePanel(root->GetTransform(), "ButtonCloseBackground");
    background->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.55f));
    // The dimmer has a group of its own, so its fade is independent of the panel's movement. It is
    // also a button, which makes the whole area around the panel clickable.
    auto* backgroundGroup = background->AddComponent<engine::ui::CanvasGroup>();
    auto* backgroundButton = background->AddComponent<engine::ui::Button>();

    // Anchored to the right edge with its left side on it: x = -width shows it all.
    GameObject* panel = DefaultControls::CreateImage(root->GetTransform(), "Panel", {480, 0});
    RectTransform* r = RectOf(panel);
    r->SetAnchors({1, 0}, {1, 1});
    r->SetPivot({0, 0.5f});
    // The anchors already span the parent's height, so a height delta of 0 keeps the panel as tall
    // as the screen area; only the width is fixed.
    r->SetSizeDelta({480, 0});
    // Starts out of view: the left side is 50 units beyond the right edge. Sliding in fully means
    // x = -480.
    r->SetAnchoredPosition({50, 0});
    panel->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    engine::Transform* t = panel->GetTransform();
    Localize(AddText(t, "Caption", "Share", 40, {0.5f, 1}, {0, -60}, {420, 60},
                     engine::ui::TextAnchor::MiddleCenter),
             "UIText_Training_Custom", "ShareTitle");
    engine::ui::Button* online =
        AddButton(t, "ButtonShareOnline", "Share online", {0.5f, 1}, {0, -180}, {380, 90});
    LocalizeLabel(online, "ShareOnline");
    engine::ui::Button* code =
        AddButton(t, "ButtonShareCode", "Share code", {0.5f, 1}, {0, -300}, {380, 90});
    LocalizeLabel(code, "ShareCode");

    // Added once the controls exist and filled while the root is inactive, so the component starts
    // with all five references in place.
    auto* share = root->AddComponent<CustomSharePanel>();
    share->rectPanel = r;
    share->buttonBackground = backgroundButton;
    share->buttonTaskCode = code;
    share->buttonOnline = online;
    share->canvasBackground = backgroundGroup;
    root->SetActive(true);
    return share;
}

// A template for the entry the custom list shows alongside its task rows; each instance gets its
// own localisation binding.
engine::Prefab ImportButtonTemplate() {
    return engine::Prefab{"ImportButton", [](engine::Transform* parent) {
                              GameObject* go = DefaultControls::CreateButton(
                                  parent, "ButtonOpenImport", "+ Import a task", {0, 64});
                              RectTransform* r = RectOf(go);
                              // Stretches across the list's content like a row, so the width given
                              // at creation is 0 and only the height of 64 counts.
                              r->SetAnchors({0, 1}, {1, 1});
                              r->SetPivot({0.5f, 1});
                              r->SetSizeDelta({0, 64});
                              if (engine::Transform* label = go->GetTransform()->Find("Text"))
                                  if (auto* text = label->GetGameObject()->GetComponent<Text>())
                                      Localize(text, "UIText_Training_Custom", "ImportButton");
                              return go;
                          }};
}

// Needs the TrainingUI component on the panel, and without it creates nothing. The list goes on
// the left half, the selected task's details and actions on the right; the controller and the
// generator are then handed to TrainingUI.
void BuildCustomWindow(GameObject* trainingPanel) {
    auto* training = trainingPanel->GetComponent<TrainingUI>();
    if (!training) return;
    GameObject* window =
        GameObject::Create<RectTransform>("CustomWindow", trainingPanel->GetTransform());
    RectOf(window)->Stretch();
    engine::Transform* t = window->GetTransform();

    Localize(AddText(t, "Caption", "Custom tasks", 34, {0.5f, 0.5f}, {-420, 380}, {700, 60}),
             "UIText_Training_Custom", "ListTitle");
    GameObject* scroll = DefaultControls::CreateScrollView(t, "ListCustom", {700, 640});
    Place(scroll, {0.5f, 0.5f}, {-420, -40}, {700, 640});
    RectOf(scroll)->SetPivot({0.5f, 0.5f});
    auto* list = scroll->AddComponent<SelectorListTask>();
    // The list needs the scroll view's content as the parent of its rows. The cast yields null if
    // the object found is not a RectTransform.
    if (engine::Transform* content = scroll->GetTransform()->Find("Viewport/Content"))
        list->contentParent = dynamic_cast<RectTransform*>(content);
    // The generator fills the list component set up above, using the shared training row template,
    // so custom rows look like those built from it elsewhere.
    auto* generator = window->AddComponent<TaskListGeneratorCustom>();
    generator->taskList = list;
    generator->rowTemplate = TaskRowTemplate();

    Localize(AddText(t, "ScoreLabel", "Best score", 24, {0.5f, 0.5f}, {250, 330}, {280, 36},
                     engine::ui::TextAnchor::MiddleLeft, kSecondaryTextColour),
             "UIText_Training_Custom", "BestScore");
    // The score and accuracy texts hold placeholder values and have no localisation binding; the
    // controller gets them below to write the results into. Their boxes cover x = 110 to 390 and
    // 420 to 700 from the centre.
    Text* score = AddText(t, "TextScore", "0", 40, {0.5f, 0.5f}, {250, 280}, {280, 56});
    Localize(AddText(t, "AccuracyLabel", "Accuracy", 24, {0.5f, 0.5f}, {560, 330}, {280, 36},
                     engine::ui::TextAnchor::MiddleLeft, kSecondaryTextColour),
             "UIText_Training_Custom", "Accuracy");
    Text* accuracy = AddText(t, "TextAccuracy", "0.00%", 40, {0.5f, 0.5f}, {560, 280}, {280, 56});

    GameObject* descriptionView = DefaultControls::CreateScrollView(t, "Description", {640, 300});
    Place(descriptionView, {0.5f, 0.5f}, {400, 60}, {640, 300});
    RectOf(descriptionView)->SetPivot({0.5f, 0.5f});
    descriptionView->AddComponent<engine::ui::Image>()->SetColor(kCardColour);
    auto* descriptionField = descriptionView->AddComponent<ScrollTextField>();
    if (engine::Transform* content = descriptionView->GetTransform()->Find("Viewport/Content")) {
        // Parented to the scrolled content so that it moves with it. The width of 608 is the
        // view's 640 less a margin of 16 on each side.
        Text* text = AddText(content, "Text", "", 24, {0, 1}, {16, -12}, {608, 280},
                             engine::ui::TextAnchor::UpperLeft);
        // Descriptions are typed by players, so markup in them is shown as plain characters rather
        // than applied.
        text->SetRichText(false);
        descriptionField->textObject = text;
    }

    GameObject* endless = DefaultControls::CreateToggle(t, "ToggleEndless", "Endless", {240, 40});
    Place(endless, {0.5f, 0.5f}, {130, -160}, {240, 40});
    // A toggle's caption is a child named "Label", not "Text" as on buttons, so the button helpers
    // do not fit here.
    if (engine::Transform* label = endless->GetTransform()->Find("Label"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>()) text->SetColor(kTextColour);
    engine::ui::Button* play =
        AddButton(t, "ButtonPlay", "Play", {0.5f, 0.5f}, {560, -160}, {300, 80});
    // Share, edit and delete form one row: they cover 10 to 250, 270 to 530 and 550 to 790 from
    // the centre, with gaps of 20. A wider button means moving its neighbours.
    engine::ui::Button* share =
        AddButton(t, "ButtonShare", "Share", {0.5f, 0.5f}, {130, -270}, {240, 64});
    engine::ui::Button* edit =
        AddButton(t, "ButtonEdit", "Copy and edit", {0.5f, 0.5f}, {400, -270}, {260, 64});
    if (engine::Transform* label = edit->GetTransform()->Find("Text"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>()) text->SetFontSize(26);
    engine::ui::Button* remove =
        AddButton(t, "ButtonDelete", "Delete", {0.5f, 0.5f}, {670, -270}, {240, 64});
    LocalizeLabel(play, "Play");
    LocalizeLabel(share, "Share");
    LocalizeLabel(edit, "CopyAndEdit");
    LocalizeLabel(remove, "Delete");

    // Created after the controls it drives, since it takes direct references to them and does not
    // search for them by name.
    auto* controller = window->AddComponent<TaskListControllerCustom>();
    controller->textScore = score;
    controller->textAccuracy = accuracy;
    controller->textDescription = descriptionField;
    controller->buttonPlay = play;
    controller->buttonShare = share;
    controller->buttonDelete = remove;
    controller->buttonEdit = edit;
    controller->toggleEndless = endless->GetComponent<engine::ui::Toggle>();
    controller->importButtonTemplate = ImportButtonTemplate();
    // Over the whole training panel, so it is built last.
    controller->sharePanel = BuildSharePanel(trainingPanel->GetTransform());
    // Must follow the assignments above, share panel included, because it connects the controls
    // the fields refer to.
    controller->Wire();

    training->controllerCustom = controller;
    // `listCustom` takes the generator, not the SelectorListTask; the generator in turn holds the
    // list.
    training->listCustom = generator;
}

}  // namespace

// Installs the record and migration hooks and the function through which the training menu opens
// the editor. It needs no window to exist yet.
void RegisterCustomTasks() {
    CustomTaskRecords::Install();
    OldCustomTaskMigration::Install();
    TrainingUI::openCustomTaskEditor = [](std::shared_ptr<TaskBase> task,
                                          CustomParameterUI::Callback callback) {
        // The editor is looked up at each request, so one built after registration, or rebuilt
        // with a new scene, is found. With no editor alive the request is dropped and the callback
        // does not run.
        if (CustomParameterUI* editor = CustomParameterUI::instance.Get())
            editor->Open(task, std::move(callback));
    };
}

// Without a training panel the custom tab is skipped, but the editor and the import panel are
// still built. The import panel comes after the editor under the same parent, so it draws above
// it. Registration runs here only if no open function is set, which leaves an earlier one in place
// and avoids installing the hooks a second time.
void BuildCustomTaskWindows(engine::GameObject* trainingPanel, engine::Transform* canvasRoot) {
    if (trainingPanel) BuildCustomWindow(trainingPanel);
    BuildEditor(canvasRoot);
    BuildImportPanel(canvasRoot);
    // The editor opens from the ranked list and the custom list alike.
    if (!TrainingUI::openCustomTaskEditor) RegisterCustomTasks();
}

}  // namespace scenes
