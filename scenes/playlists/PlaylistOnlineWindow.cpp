// PlaylistOnlineWindow: the online playlist windows' scene objects and wiring.
#include "scenes/playlists/PlaylistOnlineWindow.h"

#include "content/online/OnlineFeatureManage.h"
#include "content/online/OnlineFeatureSearch.h"
#include "content/online/OnlineFeatureUpload.h"
#include "content/online/PageIndexer.h"
#include "content/online/UIOnlineAuthentication.h"
#include "content/playlists/PlaylistListControllerOnlineLocal.h"
#include "content/playlists/PlaylistListControllerOnlineManage.h"
#include "content/playlists/PlaylistListControllerOnlineSearch.h"
#include "content/playlists/PlaylistListGeneratorLocal.h"
#include "content/playlists/PlaylistListGeneratorOnlineFavorite.h"
#include "content/playlists/PlaylistListGeneratorOnlineManage.h"
#include "content/playlists/PlaylistListGeneratorOnlineSearch.h"
#include "content/playlists/PlaylistTaskFetcher.h"
#include "content/playlists/UIPlaylistOnlineFavoriteWindow.h"
#include "content/playlists/UIPlaylistOnlineManageWindow.h"
#include "content/playlists/UIPlaylistOnlineSearchWindow.h"
#include "content/playlists/UIPlaylistOnlineUploadWindow.h"
#include "content/playlists/UIPlaylistOnlineWindow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "menus/widgets/ScrollTextField.h"
#include "menus/widgets/SelectorListPlaylist.h"
#include "scenes/online/OnlineWidgets.h"
#include "scenes/playlists/PlaylistWidgets.h"

namespace scenes {
namespace {

using namespace scenes::playlist_widgets;

// String table for the captions bound in this file; the entry names passed to LocalizeOnline are
// looked up in it.
constexpr const char* kOnlineTable = "UIText_Training_Online";
// Left column: the list; right column: the selected playlist.
constexpr float kListX = -290, kListWidth = 900;
// With these centres and widths the list spans x -740 to 160 and the detail column 220 to 920,
// leaving 60 units between them. Changing one width or centre means checking that gap again.
constexpr float kDetailX = 570, kDetailWidth = 700;
const engine::Color kFavourite(1, 0.78f, 0.2f, 1);

// Adds a localising component to the text's own object and points it at one table entry. Each call
// adds another component, so call it once per text.
void LocalizeOnline(Text* text, const std::string& entry) {
    auto* binding = text->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    binding->AddTarget(text);
    binding->SetStringReference(engine::LocalizedString(kOnlineTable, entry));
}

// Creates an empty input whose placeholder comes from the string table. Its two texts are found by
// the child names "Placeholder" and "Text"; if a child or its Text component is absent, that part
// of the styling is skipped and the field is still returned.
engine::ui::InputField* Input(engine::Transform* parent, const std::string& name,
                              const std::string& placeholderEntry, Vector2 position, Vector2 size,
                              bool multiLine) {
    GameObject* go = DefaultControls::CreateInputField(parent, name, "", size);
    Place(go, position, size);
    auto* input = go->GetComponent<engine::ui::InputField>();
    if (multiLine) input->SetLineType(engine::ui::InputField::LineType::MultiLineNewline);
    if (engine::Transform* ph = go->GetTransform()->Find("Placeholder"))
        if (auto* text = ph->GetGameObject()->GetComponent<Text>()) {
            text->SetFontSize(26);
            // A multi-line field is tall, so placeholder and typed text both start in the top left
            // corner and the hint sits where typing begins.
            if (multiLine) text->SetAlignment(engine::ui::TextAnchor::UpperLeft);
            LocalizeOnline(text, placeholderEntry);
        }
    if (engine::Transform* t = go->GetTransform()->Find("Text"))
        if (auto* text = t->GetGameObject()->GetComponent<Text>()) {
            // What the player types is shown as typed.
            text->SetRichText(false);
            text->SetFontSize(26);
            if (multiLine) text->SetAlignment(engine::ui::TextAnchor::UpperLeft);
        }
    return input;
}

// Rows of other players' playlists: the name as typed.
engine::Prefab OnlineRowTemplate() {
    // The prefab is a name plus a builder function: a row is created only when the function is run
    // with a parent, not when the template is assigned to a generator.
    return {"OnlinePlaylistRow", [](engine::Transform* parent) {
                GameObject* root = RowRoot(parent, "OnlinePlaylistRow", kPlaylistRowHeight);
                auto* row = SelectableRow<SelectorButtonPlaylist>(root);
                // With rich text off, markup tags in another player's playlist name appear as
                // plain characters instead of changing the row's look.
                row->text->SetRichText(false);
                return root;
            }};
}

// Returns the window already inactive, so the builders below add components and fill in their
// fields while it is hidden. Nothing in this file activates it.
GameObject* Window(engine::Transform* parent, const std::string& name) {
    GameObject* window = Rect(parent, name);
    RectOf(window)->Stretch();
    window->SetActive(false);
    return window;
}

SelectorListPlaylist* PlaylistList(engine::Transform* parent, Vector2 position, Vector2 size) {
    return List<SelectorListPlaylist>(parent, "ListPlaylist", position, size);
}

// The detail side of the search and favourite windows.
PlaylistListControllerOnlineSearch* DetailSide(GameObject* window) {
    // Stacks the detail column from top to bottom: description, task count, task order, toggles,
    // then the two buttons. It puts the controller on the window itself and fills its fields
    // before returning it. The caller adds the list generator first.
    engine::Transform* t = window->GetTransform();
    GameObject* scroll = DefaultControls::CreateScrollView(t, "Description", {kDetailWidth, 210});
    Place(scroll, {kDetailX, 265}, {kDetailWidth, 210});
    RectTransform* content = ScrollContent(scroll);
    // The content is 600 units high inside a 210 unit view, so long descriptions can be scrolled.
    content->SetSizeDelta({0, 600});
    GameObject* textGo =
        DefaultControls::CreateText(content, "DescriptionText", "", 24, {kDetailWidth - 24, 600});
    // Anchored to both top corners with the pivot at the top, the text follows the content's width
    // and hangs from its upper edge.
    RectOf(textGo)->SetAnchors({0, 1}, {1, 1});
    RectOf(textGo)->SetPivot({0.5f, 1});
    // Once the anchors are stretched, the x size is relative to the parent: -24 leaves 12 units on
    // each side. The creation width of 676 would otherwise be added to the content's width, so
    // this must follow the anchors.
    RectOf(textGo)->SetSizeDelta({-24, 600});
    auto* descriptionText = textGo->GetComponent<Text>();
    descriptionText->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    descriptionText->SetColor(kText);
    // The description is written by other players too, so tags in it are shown literally.
    descriptionText->SetRichText(false);
    auto* field = scroll->AddComponent<ScrollTextField>();
    field->textObject = descriptionText;

    Text* count = Label(t, "TotalTaskCount", "", 26, {kDetailX, 130}, {kDetailWidth, 44});
    count->SetColor(kQuiet);
    GameObject* tasks = DefaultControls::CreateScrollView(t, "TaskOrder", {kDetailWidth, 360});
    Place(tasks, {kDetailX, -80}, {kDetailWidth, 360});

    auto* controller = window->AddComponent<PlaylistListControllerOnlineSearch>();
    controller->textPlaylistDescription = field;
    controller->textTotalTaskCount = count;
    // The controller receives the scroll content and a row template; no task rows are created
    // here.
    controller->taskOrderContent = ScrollContent(tasks);
    controller->taskRowTemplate = DetailRowTemplate();
    controller->toggleEndless = Toggle(t, "ToggleEndless", "Endless", {kDetailX - 210, -310});
    controller->toggleShuffle = Toggle(t, "ToggleShuffle", "Shuffle", {kDetailX + 90, -310});
    // In this file, the buttons created with a trailing false are the ones whose label is then
    // bound to the online table here.
    engine::ui::Button* favourite =
        Button(t, "ButtonFavorite", "Favorite", {kDetailX - 200, -420}, {300, 80}, false);
    if (engine::Transform* label = favourite->GetTransform()->Find("Text"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>()) {
            LocalizeOnline(text, "Favorite");
            // Moves the label's left edge 50 units in, making room for the favourite marker at the
            // button's left.
            RectOf(label->GetGameObject())->SetOffsetMin({50, 0});
        }
    GameObject* outline =
        DefaultControls::CreateImage(favourite->GetTransform(), "FavoriteEmpty", {30, 30});
    // Anchored to the middle of the left edge, so the x of 40 counts from that edge and not from
    // the button's centre.
    RectOf(outline)->SetAnchors({0, 0.5f}, {0, 0.5f});
    Place(outline, {40, 0}, {30, 30});
    outline->GetComponent<engine::ui::Image>()->SetColor(kQuiet);
    // The filled square is a child of the outline and smaller, 22 in 30, so a 4 unit quiet border
    // stays visible around it.
    GameObject* filled =
        DefaultControls::CreateImage(outline->GetTransform(), "FavoriteFilled", {22, 22});
    filled->GetComponent<engine::ui::Image>()->SetColor(kFavourite);
    controller->imageFavoriteFilled = filled->GetComponent<engine::ui::Image>();
    // Only the image component is disabled, so the marker starts as not favourite while its object
    // stays active under the outline.
    controller->imageFavoriteFilled->SetEnabled(false);
    controller->buttonFavorite = favourite;
    controller->buttonPlay = Button(t, "ButtonPlay", "Play", {kDetailX + 190, -420}, {300, 80});
    return controller;
}

UIOnlineWindowBase* BuildSearchWindow(engine::Transform* parent) {
    GameObject* window = Window(parent, "SearchWindow");
    engine::Transform* t = window->GetTransform();
    // The list and its generator first: the controller finds them when it starts.
    auto* generator = window->AddComponent<PlaylistListGeneratorOnlineSearch>();
    generator->listPlaylist = PlaylistList(t, {kListX, -40}, {kListWidth, 680});
    generator->rowTemplate = OnlineRowTemplate();
    // The bar starts at the list column's left edge, -290 - 450 = -740, with its top at 380. One
    // row of 64 ends at 316, and the list, 680 high around -40, begins at 300. The pager sits
    // below the list's lower edge at -380, and the searching overlay covers just the list.
    generator->search =
        online::BuildSearchBar(window, t, {kListX - kListWidth / 2, 380}, kListWidth,
                               {kListX, -430}, generator->listPlaylist->GetTransform(),
                               PlaylistListGeneratorOnlineSearch::SortingOptions());
    auto* controller = DetailSide(window);
    auto* ui = window->AddComponent<UIPlaylistOnlineSearchWindow>();
    ui->controllerSearch = controller;
    return ui;
}

// Has neither search bar nor pager, so its list takes that space: 820 high around -20, from 390
// down to -430. The detail side and its controller type are the same as in the search window.
UIOnlineWindowBase* BuildFavoriteWindow(engine::Transform* parent) {
    GameObject* window = Window(parent, "FavoriteWindow");
    auto* generator = window->AddComponent<PlaylistListGeneratorOnlineFavorite>();
    generator->listPlaylist =
        PlaylistList(window->GetTransform(), {kListX, -20}, {kListWidth, 820});
    generator->rowTemplate = OnlineRowTemplate();
    auto* ui = window->AddComponent<UIPlaylistOnlineFavoriteWindow>();
    ui->controllerFavorite = DetailSide(window);
    return ui;
}

// The captioned name and description inputs of the manage and upload windows.
void NameAndDescription(engine::Transform* t, engine::Ref<engine::ui::InputField>& name,
                        engine::Ref<engine::ui::InputField>& description) {
    // The inputs are returned through references because the two controllers name these fields
    // differently. Captions are created empty and get their text from the binding. From the top,
    // the name input ends at 285, and the description input runs from 220 to -160, leaving room
    // for buttons below.
    LocalizeOnline(Label(t, "CaptionName", "", 26, {kDetailX, 380}, {kDetailWidth, 40}),
                   "PlaylistName");
    name = Input(t, "InputName", "PlaylistName", {kDetailX, 320}, {kDetailWidth, 70}, false);
    LocalizeOnline(Label(t, "CaptionDescription", "", 26, {kDetailX, 240}, {kDetailWidth, 40}),
                   "Description");
    description =
        Input(t, "InputDescription", "Description", {kDetailX, 30}, {kDetailWidth, 380}, true);
}

// Uses two separate overlays: the loading one is a child of the list and leaves the inputs
// uncovered, while the blocker made at the end covers the entire window. The generator is handed
// the manage component, which holds the pager and both overlays.
UIOnlineWindowBase* BuildManageWindow(engine::Transform* parent) {
    GameObject* window = Window(parent, "ManageWindow");
    engine::Transform* t = window->GetTransform();
    auto* generator = window->AddComponent<PlaylistListGeneratorOnlineManage>();
    generator->listPlaylist = PlaylistList(t, {kListX, 0}, {kListWidth, 740});
    generator->rowTemplate = OnlineRowTemplate();
    auto* manage = window->AddComponent<OnlineFeatureManage>();
    manage->pageIndexer = online::BuildPager(t, {kListX, -430});
    manage->canvasSearchBlocker =
        online::BuildBusyOverlay(generator->listPlaylist->GetTransform(), "Loading");
    generator->manage = manage;

    auto* controller = window->AddComponent<PlaylistListControllerOnlineManage>();
    NameAndDescription(t, controller->textPlaylistName, controller->textDescription);
    controller->buttonUpdatePlaylist =
        Button(t, "ButtonUpdate", "Update", {kDetailX - 180, -260}, {320, 80}, false);
    controller->buttonDeletePlaylist =
        Button(t, "ButtonDeleteOnline", "Delete", {kDetailX + 180, -260}, {320, 80});
    if (engine::Transform* label = controller->buttonUpdatePlaylist->GetTransform()->Find("Text"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>())
            LocalizeOnline(text, "Update");
    // Last: the blocker covers the window while an edit or a deletion runs.
    manage->globalBlocker = online::BuildBusyOverlay(t, "Blocker");
    auto* ui = window->AddComponent<UIPlaylistOnlineManageWindow>();
    ui->controllerManage = controller;
    return ui;
}

UIOnlineWindowBase* BuildUploadWindow(engine::Transform* parent) {
    GameObject* window = Window(parent, "UploadWindow");
    engine::Transform* t = window->GetTransform();
    auto* generator = window->AddComponent<PlaylistListGeneratorLocal>();
    generator->listPlaylist = PlaylistList(t, {kListX, -20}, {kListWidth, 820});
    // These are the local playlists, so the shared row template is used instead of the online one
    // that turns rich text off.
    generator->rowTemplate = PlaylistRowTemplate();
    auto* upload = window->AddComponent<OnlineFeatureUpload>();

    auto* controller = window->AddComponent<PlaylistListControllerOnlineLocal>();
    NameAndDescription(t, controller->inputName, controller->inputDescription);
    engine::ui::Button* button =
        Button(t, "ButtonUpload", "Upload", {kDetailX, -260}, {360, 80}, false);
    if (engine::Transform* label = button->GetTransform()->Find("Text")) {
        auto* text = label->GetGameObject()->GetComponent<Text>();
        // Bound by hand rather than through LocalizeOnline, because the controller keeps this
        // binding in localizeUploadButton and the helper does not return it.
        auto* binding = label->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
        binding->AddTarget(text);
        binding->SetStringReference(engine::LocalizedString(kOnlineTable, "Upload"));
        controller->localizeUploadButton = binding;
    }
    controller->buttonUpload = button;
    Label(t, "UploadHint", "", 22, {kDetailX, -360}, {kDetailWidth, 80})->SetColor(kQuiet);
    // The hint is fetched again by its object name, since its pointer was used up by the colour
    // call. Renaming the label means changing this lookup too.
    LocalizeOnline(t->Find("UploadHint")->GetGameObject()->GetComponent<Text>(),
                   "PlaylistUploadHint");
    // Created after the list, inputs and button, so that it lies over them.
    upload->globalBlocker = online::BuildBusyOverlay(t, "Blocker");
    auto* ui = window->AddComponent<UIPlaylistOnlineUploadWindow>();
    ui->controllerUpload = controller;
    return ui;
}

}  // namespace

// Builds the category bar, one window per category, and the login overlay, and registers them with
// the window component. The category windows are created inactive, but this outer window is not
// deactivated here.
UIPlaylistOnlineWindow* BuildPlaylistOnlineWindow(engine::Transform* parent) {
    GameObject* window = Rect(parent, "OnlineWindow");
    RectOf(window)->Stretch();
    engine::Transform* t = window->GetTransform();
    auto* online = window->AddComponent<UIPlaylistOnlineWindow>();
    struct Category {
        const char* name;
        const char* entry;
        UIOnlineWindowBase* (*build)(engine::Transform*);
    };
    // The name identifies the category in the window list, and the entry is its caption in the
    // string table. The upload category takes its name from UIPlaylistOnlineWindow so that both
    // use the same key. Holding builder functions delays each window until the loop reaches it.
    const Category categories[] = {
        {"Search", "Search", &BuildSearchWindow},
        {"Favorites", "Favorites", &BuildFavoriteWindow},
        {"MyUploads", "MyUploads", &BuildManageWindow},
        {UIPlaylistOnlineWindow::UploadCategoryName, "Upload", &BuildUploadWindow}};
    // Pickers are centred at -620, -360, -100 and 160. The first, 240 wide, starts at -740, in
    // line with the list's left edge.
    float x = -620;
    for (const Category& c : categories) {
        TrainingCategoryPickerElement* picker =
            GenrePicker(t, std::string("Category") + c.name, c.entry, x, 470, 240);
        // The first coloured element is expected to be the caption. If there is none, or it is not
        // a Text, the picker keeps the caption it was created with.
        if (auto* text = picker->coloredElements.empty()
                             ? nullptr
                             : dynamic_cast<Text*>(picker->coloredElements[0].Get()))
            LocalizeOnline(text, c.entry);
        online->windows.push_back({picker, c.build(t), c.name});
        x += 260;
    }
    // Last: the login overlay covers the windows.
    online->authWindow = online::BuildAuthOverlay(t);
    // Starting a playlist whose downloaded tasks are missing signs in through this overlay.
    engine::Ref<UIOnlineAuthentication> auth(online->authWindow.Get());
    // The static hook can outlive this window, so it captures a Ref and tests it on each call. If
    // the test fails, no login starts and onSignedIn is not called. Otherwise onSignedIn runs from
    // the authentication callback, whose argument is dropped. Building the window again replaces
    // the hook.
    BackendPlaylistTaskFetcher::signIn = [auth](std::function<void()> onSignedIn) {
        if (auth) auth->StartAuthentication([onSignedIn](const auto&) { onSignedIn(); });
    };
    return online;
}

}  // namespace scenes
