// PlaylistPanel: the playlist panel's and the playlist editor's scene objects and wiring.
#include "scenes/playlists/PlaylistPanel.h"

#include <array>
#include <string>

#include "content/playlists/PlaylistEditorTaskOrderElement.h"
#include "content/playlists/PlaylistEditorUI.h"
#include "content/playlists/PlaylistListControllerLocal.h"
#include "content/playlists/PlaylistListGeneratorLocal.h"
#include "content/playlists/PlaylistTaskOrderElement.h"
#include "content/playlists/PlaylistUI.h"
#include "content/playlists/TaskListControllerPlaylistCustom.h"
#include "content/playlists/TaskListControllerPlaylistRanked.h"
#include "content/playlists/TaskListGeneratorPlaylistCustom.h"
#include "content/playlists/UIPlaylistLocalWindow.h"
#include "content/playlists/UIPlaylistOnlineWindow.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TaskListGeneratorRanked.h"
#include "menus/training/TrainingCategoryPickerElement.h"
#include "menus/widgets/SelectorButtonPlaylist.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListPlaylist.h"
#include "menus/widgets/SelectorListPlaylistTaskOrder.h"
#include "menus/widgets/SelectorListTask.h"
#include "menus/widgets/VerticalTabSwitcher.h"
#include "scenes/playlists/PlaylistEditorOnlinePicker.h"
#include "scenes/playlists/PlaylistOnlineWindow.h"
#include "scenes/playlists/PlaylistWidgets.h"

namespace scenes {
namespace {

using namespace scenes::playlist_widgets;

// The prefab pairs a name with a builder, and a run of the builder makes a fresh row.
// PlaylistEditorTaskOrderElement sits on the row root and gets pointers to the widgets made here,
// so those fields have to be filled before the root is returned.
engine::Prefab EditorRowTemplate() {
    return {"EditorTaskRow", [](engine::Transform* parent) {
                GameObject* root = RowRoot(parent, "EditorTaskRow", kEditorRowHeight);
                GameObject* content = DefaultControls::CreatePanel(root->GetTransform(), "Content");
                // The plate is pulled in by 4 units at the bottom and 4 at the top. A 72-unit row
                // therefore shows a 64-unit plate, and two rows stacked edge to edge keep an
                // 8-unit gap between their plates.
                RectOf(content)->SetOffsetMin({0, 4});
                RectOf(content)->SetOffsetMax({0, -4});
                content->GetComponent<engine::ui::Image>()->SetColor(kRow);
                auto* row = root->AddComponent<PlaylistEditorTaskOrderElement>();
                // The element gets the inner plate separately from the row root, so the plate can
                // be addressed without touching the rect that gives the row its place in the list.
                row->rectContent = RectOf(content);
                engine::Transform* t = content->GetTransform();
                GameObject* index = DefaultControls::CreateText(t, "Index", "", 24, {56, 56});
                // Anchored to the plate's left edge at half height, so x counts from that edge.
                // The index box, centred at 36 and 56 wide, covers 8 to 64; the name has its pivot
                // on its left side and starts at 72.
                RectOf(index)->SetAnchors({0, 0.5f}, {0, 0.5f});
                Place(index, {36, 0}, {56, 56});
                index->GetComponent<Text>()->SetColor(kQuiet);
                index->GetComponent<Text>()->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
                GameObject* name = DefaultControls::CreateText(t, "TaskName", "", 26, {290, 56});
                RectOf(name)->SetAnchors({0, 0.5f}, {0, 0.5f});
                RectOf(name)->SetPivot({0, 0.5f});
                Place(name, {72, 0}, {290, 56});
                name->GetComponent<Text>()->SetColor(kText);
                name->GetComponent<Text>()->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
                // Custom and online task names are players' text: shown as typed.
                name->GetComponent<Text>()->SetRichText(false);
                row->textIndex = index->GetComponent<Text>();
                row->textTaskName = name->GetComponent<Text>();
                row->imageCustomized = Icon(t, "IconCustomized", "C", kCustomIcon, {-330, 0});
                row->imageOnline = Icon(t, "IconOnline", "O", kOnlineIcon, {-330, 0});
                // The click listeners below keep this reference instead of the raw pointer, so a
                // click that arrives after the row has been destroyed does nothing.
                engine::Ref<PlaylistEditorTaskOrderElement> ref(row);
                struct B {
                    const char* name;
                    const char* label;
                    float x;
                    void (PlaylistEditorTaskOrderElement::*op)();
                };
                // The x values are button centres measured from the plate's right edge. Up and
                // Down lie left of -100 and are 100 wide, Remove is 116 wide: the spans are -340
                // to -240, -230 to -130 and -122 to -6, which leaves gaps of 10 and 8 units.
                for (const B& b : {B{"ButtonUp", "Up", -290, &PlaylistEditorTaskOrderElement::ButtonUp},
                                   B{"ButtonDown", "Down", -180, &PlaylistEditorTaskOrderElement::ButtonDown},
                                   B{"ButtonRemove", "Remove", -64, &PlaylistEditorTaskOrderElement::ButtonDelete}}) {
                    engine::ui::Button* button =
                        Button(t, b.name, b.label, {b.x, 0}, {b.x < -100 ? 100.0f : 116.0f, 52});
                    if (engine::Transform* label = button->GetTransform()->Find("Text"))
                        if (auto* text = label->GetGameObject()->GetComponent<Text>()) text->SetFontSize(22);
                    // Button() has already set position and size. Moving the anchors to the right
                    // edge makes the negative x values count leftwards from there, so the buttons
                    // stay at the row's end whatever its width.
                    RectOf(button->GetGameObject())->SetAnchors({1, 0.5f}, {1, 0.5f});
                    // Copied because b refers into a temporary table that is gone after the loop,
                    // while the listener lives on with the button. Capturing b by reference would
                    // leave it dangling.
                    auto op = b.op;
                    button->OnClick().AddListener([ref, op] {
                        if (ref) (ref.Get()->*op)();
                    });
                }
                return root;
            }};
}

// Takes pairs of object name and localisation entry, listed from top to bottom. The switcher's
// textButtonSet is filled in the same order, so an index there is the position of the pair in the
// argument; reordering the pairs changes what an index means.
VerticalTabSwitcher* Tabs(engine::Transform* parent, const std::vector<std::pair<const char*, const char*>>& tabs) {
    GameObject* root = Rect(parent, "Tabs");
    RectOf(root)->SetAnchors({0, 0.5f}, {0, 0.5f});
    // The column hangs on the parent's left edge at half height and reserves 110 units for a tab:
    // 220 units high for two tabs, 330 for three.
    Place(root, {100, 0}, {160, 110.0f * float(tabs.size())});
    // Created before the buttons because later siblings draw on top. Made after them, the
    // highlight would tint their faces and labels.
    GameObject* highlight = DefaultControls::CreateImage(root->GetTransform(), "TabHighlight", {160, 100});
    highlight->GetComponent<engine::ui::Image>()->SetColor(kHighlight);
    auto* switcher = root->AddComponent<VerticalTabSwitcher>();
    switcher->rectSelectionBackground = RectOf(highlight);
    switcher->colorSelected = kChosenLabel;
    switcher->colorNotSelected = kOtherLabel;
    // Centres the column on its root. With three tabs top is 110 and the buttons sit at 110, 0 and
    // -110; with two it is 55 and they sit at 55 and -55. Buttons are 90 high, so 20 units stay
    // free between them.
    const float top = 55.0f * float(tabs.size() - 1);
    for (size_t i = 0; i < tabs.size(); ++i) {
        engine::ui::Button* b = Button(root->GetTransform(), tabs[i].first, tabs[i].second,
                                       {0, top - 110.0f * float(i)}, {150, 90});
        VerticalTabSwitcher::ButtonSet set;
        set.button = b;
        if (engine::Transform* t = b->GetTransform()->Find("Text"))
            if (auto* text = t->GetGameObject()->GetComponent<Text>()) {
                text->SetFontSize(30);
                set.graphics.push_back(text);
            }
        // Added even when no label was found, with an empty graphics list, so that the indices
        // still match the order of the tabs.
        switcher->textButtonSet.push_back(set);
    }
    return switcher;
}


// Puts the generator for the playlist list, the controller for the chosen playlist's details and
// the window component on one object. The caller gets the window component, which leads on to the
// controller.
UIPlaylistLocalWindow* BuildLocalWindow(engine::Transform* parent) {
    GameObject* window = Rect(parent, "LocalWindow");
    RectOf(window)->Stretch();
    engine::Transform* t = window->GetTransform();
    Label(t, "Caption", "LocalPlaylists", 40, {-440, 460}, {600, 60});

    // Built before the controller so that the controller's Awake sees its toggles.
    auto* generator = window->AddComponent<PlaylistListGeneratorLocal>();
    generator->listPlaylist = List<SelectorListPlaylist>(t, "ListPlaylist", {-440, -30}, {600, 860});
    generator->rowTemplate = PlaylistRowTemplate();

    Label(t, "CaptionTasks", "Tasks", 30, {360, 460}, {760, 50});
    // A plain scroll view instead of List<>: the controller is given the content rect and the row
    // template directly. The view reaches from y 410 down to -230, and the toggles and buttons
    // take the space below it.
    GameObject* tasks = DefaultControls::CreateScrollView(t, "TaskOrder", {760, 640});
    Place(tasks, {360, 90}, {760, 640});
    auto* controller = window->AddComponent<PlaylistListControllerLocal>();
    controller->taskOrderContent = ScrollContent(tasks);
    controller->taskRowTemplate = DetailRowTemplate();
    controller->newPlaylistButtonTemplate = NewPlaylistButtonTemplate();
    controller->toggleEndless = Toggle(t, "ToggleEndless", "Endless", {110, -300});
    controller->toggleShuffle = Toggle(t, "ToggleShuffle", "Shuffle", {400, -300});
    // The three lower buttons are 200 wide and 220 apart, so 20 units separate them. Edit starts
    // at 80 - 100 = -20, which is also the left edge of the task list above (360 - 380).
    controller->buttonEdit = Button(t, "ButtonEdit", "Edit", {80, -420}, {200, 70});
    controller->buttonDelete = Button(t, "ButtonDelete", "Delete", {300, -420}, {200, 70});
    controller->buttonShare = Button(t, "ButtonShare", "Share", {520, -420}, {200, 70});
    controller->buttonPlay = Button(t, "ButtonPlay", "Play", {660, -300}, {280, 80});

    auto* local = window->AddComponent<UIPlaylistLocalWindow>();
    local->controllerLocal = controller;
    return local;
}

// The custom list takes this rect as it is, covering x -700 to -60 and y -390 to 370. The ranked
// lists derive theirs from it, so a change here moves both pickers.
const Vector2 kPickerListPosition{-380, -10};
const Vector2 kPickerListSize{640, 760};

// Everything built here is reached through the PlaylistEditorUI component on the root, so there is
// nothing to return. The three pickers fill the left half, and the playlist's name, its task order
// and the two closing buttons the right half.
void BuildEditor(engine::Transform* parent) {
    GameObject* root = DefaultControls::CreatePanel(parent, "PlaylistEditor");
    // Switched off before components are added, so they are not enabled while their fields are
    // still empty. The editor has its own inactive flag besides the panel's, so showing the panel
    // does not bring the editor up with it.
    root->SetActive(false);
    root->GetComponent<engine::ui::Image>()->SetColor(kEditorPanel);
    root->AddComponent<engine::ui::CanvasGroup>();
    auto* editor = root->AddComponent<PlaylistEditorUI>();
    engine::Transform* t = root->GetTransform();

    editor->tabSwitcher = Tabs(t, {{"TabRanked", "Ranked"}, {"TabCustom", "Custom"}, {"TabOnline", "Online"}});

    GameObject* ranked = Rect(t, "RankedPicker");
    // A stretched picker root has the same centre as the editor, so positions inside the picker
    // use the same coordinates as widgets placed directly on the editor.
    RectOf(ranked)->Stretch();
    auto* rankedList = ranked->AddComponent<TaskListGeneratorRanked>();
    rankedList->rowTemplate = TaskRowTemplate();
    // The first string names the picker object. The second is both the picker's label and the end
    // of its list's object name, as in "ListFlicking".
    const std::array<std::pair<const char*, const char*>, 4> genres{
        {{"GenreFlicking", "Flicking"}, {"GenreTracking", "Tracking"}, {"GenrePrecision", "Precision"}, {"GenreBots", "Bots"}}};
    // Pickers are 190 wide and 190 apart, so they touch: centres at -605, -415, -225 and -35, with
    // the first starting at -700 like the list below. All four lists share one rect, which is 40
    // units shorter and centred 20 lower than the custom list; its bottom stays at -390 and its
    // top drops to 330 to clear the genre row.
    for (size_t i = 0; i < genres.size(); ++i)
        rankedList->categories.push_back(
            {GenrePicker(ranked->GetTransform(), genres[i].first, genres[i].second, -605 + 190.0f * float(i)),
             List<SelectorListTask>(ranked->GetTransform(), std::string("List") + genres[i].second,
                                    {kPickerListPosition.x, kPickerListPosition.y - 20}, {kPickerListSize.x, kPickerListSize.y - 40})});
    editor->controllerRanked = ranked->AddComponent<TaskListControllerPlaylistRanked>();
    editor->listRanked = rankedList;

    GameObject* custom = Rect(t, "CustomPicker");
    RectOf(custom)->Stretch();
    auto* customList = custom->AddComponent<TaskListGeneratorPlaylistCustom>();
    customList->taskList = List<SelectorListTask>(custom->GetTransform(), "ListCustom", kPickerListPosition, kPickerListSize);
    customList->rowTemplate = TaskRowTemplate();
    // Centred on the list's own position and created after it, so the text appears in the middle
    // of the list area and draws over it.
    customList->textEmpty = Label(custom->GetTransform(), "EmptyText", "CustomEmpty", 26,
                                  kPickerListPosition, {600, 60}, engine::ui::TextAnchor::MiddleCenter);
    customList->textEmpty->SetColor(kQuiet);
    editor->controllerCustom = custom->AddComponent<TaskListControllerPlaylistCustom>();
    editor->listCustom = customList;

    BuildPlaylistEditorOnlinePicker(t, editor);

    Label(t, "PickerHint", "PickerHint", 22, {-380, -470}, {640, 40}, engine::ui::TextAnchor::MiddleCenter)
        ->SetColor(kQuiet);

    // The placeholder starts empty and receives its text from the localisation binding added
    // below. The field covers x 70 to 770, the same column as the task order list beneath it.
    GameObject* input = DefaultControls::CreateInputField(t, "InputPlaylistName", "", {700, 70});
    Place(input, {420, 440}, {700, 70});
    editor->inputPlaylistName = input->GetComponent<engine::ui::InputField>();
    if (engine::Transform* ph = input->GetTransform()->Find("Placeholder"))
        if (auto* text = ph->GetGameObject()->GetComponent<Text>()) Localize(text, "PlaylistNamePlaceholder");
    editor->contentListTaskOrder =
        List<SelectorListPlaylistTaskOrder>(t, "ListTaskOrder", {420, -10}, {700, 760});
    editor->taskOrderRowTemplate = EditorRowTemplate();
    Bind(Button(t, "ButtonCancel", "Cancel", {250, -460}, {300, 80}), editor, &PlaylistEditorUI::Cancel);
    Bind(Button(t, "ButtonSave", "Save", {590, -460}, {300, 80}), editor, &PlaylistEditorUI::SaveAndClose);
}

}  // namespace

// The inactive root is filled with tabs, both windows, the close button and then the editor.
// PlaylistUI on the root holds the tab switcher and the two windows; the editor is a child of the
// same root, so hiding the panel hides it too.
engine::ui::CanvasGroup* BuildPlaylistPanel(engine::Transform* parent, TitleUI* title) {
    GameObject* root = DefaultControls::CreatePanel(parent, "PlaylistPanel");
    root->SetActive(false);
    root->GetComponent<engine::ui::Image>()->SetColor(kPanel);
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    auto* ui = root->AddComponent<PlaylistUI>();
    engine::Transform* t = root->GetTransform();
    // Local comes first and Online second, so these are entries 0 and 1 of the switcher's
    // textButtonSet.
    ui->tabSwitcher = Tabs(t, {{"TabLocal", "Local"}, {"TabOnline", "Online"}});
    ui->windowLocal = BuildLocalWindow(t);
    ui->windowOnline = BuildPlaylistOnlineWindow(t);
    // Made directly and not through Button(), which would by default bind the label to a
    // localisation entry. The X stays the same in all languages.
    engine::ui::Button* close = DefaultControls::CreateButton(t, "ButtonClose", "X", {80, 80})
                                    ->GetComponent<engine::ui::Button>();
    // The position counts from the top right corner: the 80-unit button is centred 60 units in, so
    // it leaves a 20-unit margin to both edges.
    RectOf(close->GetGameObject())->SetAnchors({1, 1}, {1, 1});
    Place(close->GetGameObject(), {-60, -60}, {80, 80});
    Bind(close, title, &TitleUI::CloseAll);
    // Last: the editor draws over the panel.
    BuildEditor(t);
    return group;
}

}  // namespace scenes
