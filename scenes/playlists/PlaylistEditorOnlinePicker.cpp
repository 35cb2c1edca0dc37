// PlaylistEditorOnlinePicker: the online picker's scene objects and wiring.
#include "scenes/playlists/PlaylistEditorOnlinePicker.h"

#include "content/online/OnlineFeatureSearch.h"
#include "content/online/TaskListGeneratorOnline.h"
#include "content/online/TaskListGeneratorOnlineFavorite.h"
#include "content/online/TaskListGeneratorOnlineSearch.h"
#include "content/online/UIOnlineAuthentication.h"
#include "content/playlists/PlaylistEditorUI.h"
#include "content/playlists/TaskListControllerPlaylistOnline.h"
#include "content/playlists/TaskListControllerPlaylistOnlineSearch.h"
#include "content/playlists/UIOnlinePlaylistEditorWindows.h"
#include "menus/widgets/SelectorListCulling.h"
#include "menus/widgets/SelectorListTask.h"
#include "scenes/online/OnlineWidgets.h"
#include "scenes/playlists/PlaylistWidgets.h"
#include "scenes/settings/MenuWidgets.h"

namespace scenes {
namespace {

using namespace scenes::playlist_widgets;

constexpr const char* kOnlineTable = "UIText_Training_Online";
// The picker column of the editor (canvas units from the editor's centre): the same column
// as the ranked and custom pickers, below their category bar.
constexpr float kColumnX = -380, kColumnWidth = 640;
constexpr float kLeft = kColumnX - kColumnWidth / 2;
constexpr float kTop = 376;      // below the category bar
constexpr float kBottom = -440;  // above the picker hint
constexpr float kPagerHeight = 60;

// Rows of other players' tasks: the name as typed.
engine::Prefab OnlineRowTemplate() {
    return {"EditorOnlineTaskRow", [](engine::Transform* parent) {
                GameObject* root = RowRoot(parent, "EditorOnlineTaskRow", kPickerRowHeight);
                SelectableRow<SelectorButtonTask>(root)->text->SetRichText(false);
                return root;
            }};
}

// A list spanning the column from `top` to `bottom`; a page holds up to 50 rows, about a dozen
// are in view.
SelectorListTask* ColumnList(engine::Transform* parent, const std::string& name, float top,
                             float bottom) {
    SelectorListTask* list = List<SelectorListTask>(parent, name, {kColumnX, (top + bottom) / 2},
                                                    {kColumnWidth, top - bottom});
    list->GetGameObject()->AddComponent<SelectorListCulling>()->list = list;
    return list;
}

GameObject* Window(engine::Transform* parent, const std::string& name) {
    GameObject* window = Rect(parent, name);
    RectOf(window)->Stretch();
    window->SetActive(false);
    return window;
}

UIOnlinePlaylistEditorSearchWindow* BuildSearchWindow(
    engine::Transform* parent, TaskListGeneratorOnlineSearch** generatorOut) {
    GameObject* window = Window(parent, "EditorSearchWindow");
    engine::Transform* t = window->GetTransform();
    auto* generator = window->AddComponent<TaskListGeneratorOnlineSearch>();
    const float listTop = kTop - 2 * (online::SearchBarRowHeight + online::SearchBarGap);
    const float listBottom = kBottom + kPagerHeight + online::SearchBarGap;
    generator->taskList = ColumnList(t, "ListEditorSearch", listTop, listBottom);
    generator->rowTemplate = OnlineRowTemplate();
    // The searcher is the training screen's: its results and settings are shared.
    generator->search = online::BuildSearchBar(
        window, t, {kLeft, kTop}, kColumnWidth, {kColumnX, kBottom + kPagerHeight / 2},
        generator->taskList->GetTransform(), TaskListGeneratorOnlineSearch::SortingOptions(),
        online::SearchBarRows::Two);
    auto* picker = window->AddComponent<TaskListControllerPlaylistOnlineSearch>();
    auto* ui = window->AddComponent<UIOnlinePlaylistEditorSearchWindow>();
    ui->controllerSearch = picker;
    *generatorOut = generator;
    return ui;
}

UIOnlinePlaylistEditorFavoriteWindow* BuildFavoriteWindow(engine::Transform* parent) {
    GameObject* window = Window(parent, "EditorFavoriteWindow");
    auto* generator = window->AddComponent<TaskListGeneratorOnlineFavorite>();
    generator->taskList = ColumnList(window->GetTransform(), "ListEditorFavorites", kTop, kBottom);
    generator->rowTemplate = OnlineRowTemplate();
    auto* ui = window->AddComponent<UIOnlinePlaylistEditorFavoriteWindow>();
    ui->controllerFavorite = window->AddComponent<TaskListControllerPlaylistOnlineSearch>();
    return ui;
}

}  // namespace

void BuildPlaylistEditorOnlinePicker(engine::Transform* editorWindow, PlaylistEditorUI* editor) {
    GameObject* online = Rect(editorWindow, "OnlinePicker");
    RectOf(online)->Stretch();
    engine::Transform* t = online->GetTransform();
    auto* generator = online->AddComponent<TaskListGeneratorOnline>();
    TaskListGeneratorOnlineSearch* searchGenerator = nullptr;
    struct Category {
        const char* name;
        const char* entry;
        UIOnlineWindowBase* window;
    };
    const Category categories[] = {
        {"EditorCategorySearch", "Search", BuildSearchWindow(t, &searchGenerator)},
        {"EditorCategoryFavorites", "Favorites", BuildFavoriteWindow(t)}};
    float x = kLeft + 120;
    for (const Category& c : categories) {
        TrainingCategoryPickerElement* picker = GenrePicker(t, c.name, c.entry, x, 420, 230);
        if (auto* text = picker->coloredElements.empty()
                             ? nullptr
                             : dynamic_cast<Text*>(picker->coloredElements[0].Get()))
            menu::Localize(text, kOnlineTable, c.entry);
        generator->windows.push_back({picker, c.window, c.entry});
        x += 250;
    }
    generator->generatorSearch = searchGenerator;
    // Last: the login overlay covers the picker column only, so that the other pickers, the
    // playlist and its buttons stay at hand while signing in.
    GameObject* overlayArea = Rect(t, "OnlineOverlayArea");
    Place(overlayArea, {kColumnX, -10}, {kColumnWidth + 60, 1000});
    UIOnlineAuthentication* auth = online::BuildAuthOverlay(overlayArea->GetTransform());
    // Its retry window as wide as the column, clear of the editor's tabs.
    if (engine::Transform* box = auth->GetTransform()->Find("Blocker/AuthWindow"))
        RectOf(box->GetGameObject())->SetSizeDelta({kColumnWidth, 320});
    if (auth->textErrorCode)
        RectOf(auth->textErrorCode->GetGameObject())->SetSizeDelta({kColumnWidth - 40, 120});
    generator->authWindow = auth;

    editor->controllerOnline = online->AddComponent<TaskListControllerPlaylistOnline>();
    editor->listOnline = generator;
}

}  // namespace scenes
