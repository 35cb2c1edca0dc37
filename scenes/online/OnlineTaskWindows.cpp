// OnlineTaskWindows: builds the online tab's objects and wires their fields.
#include "scenes/online/OnlineTaskWindows.h"

#include <array>
#include <string>

#include "content/customtasks/TaskListGeneratorCustom.h"
#include "content/online/LoginManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureManage.h"
#include "content/online/OnlineFeatureSearch.h"
#include "content/online/OnlineFeatureUpload.h"
#include "content/online/PageIndexer.h"
#include "content/online/TaskListControllerOnline.h"
#include "content/online/TaskListControllerOnlineLocal.h"
#include "content/online/TaskListControllerOnlineSearch.h"
#include "content/online/TaskListControllerOnlineUploaded.h"
#include "content/online/TaskListGeneratorOnline.h"
#include "content/online/TaskListGeneratorOnlineFavorite.h"
#include "content/online/TaskListGeneratorOnlineSearch.h"
#include "content/online/TaskListGeneratorOnlineUploaded.h"
#include "content/online/TaskOnlineBase.h"
#include "content/online/UIOnlineAuthentication.h"
#include "content/online/UIOnlineMyTasksWindow.h"
#include "content/online/UIOnlineTaskWindows.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/result/ResultUI.h"
#include "menus/result/StarRating.h"
#include "menus/training/TrainingCategoryPickerElement.h"
#include "menus/training/TrainingPanel.h"
#include "menus/training/TrainingUI.h"
#include "menus/widgets/AnimatedIconSortingOrder.h"
#include "menus/widgets/CustomizedDropdown.h"
#include "menus/widgets/ScrollTextField.h"
#include "menus/widgets/SelectorListCulling.h"
#include "menus/widgets/SelectorListTask.h"
#include "scenes/online/OnlineWidgets.h"
#include "scenes/settings/MenuWidgets.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;
using engine::ui::Text;
using menu::AddButton;
using menu::AddImage;
using menu::AddText;
using menu::Place;
using menu::RectOf;

// Canvas units of a 1920x1080 reference screen, from the training panel's centre.
const Vector2 kCentre{0.5f, 0.5f};
// String table for the tab's texts. The helpers below use the entry key as the initial text too.
const char* const kTable = "UIText_Training_Online";
// The list column on the left, the detail column on the right.
constexpr float kListX = -420;
// Columns are given by their centres. The list, 700 wide, spans x -770 to -70; the detail column,
// 640 wide, spans 80 to 720, which leaves 150 units between them.
constexpr float kDetailX = 400;

// Adds an object that fills its parent. A new child goes behind none of its existing siblings, so
// the order of calls decides what covers what.
GameObject* Stretched(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    RectOf(go)->Stretch();
    return go;
}

// Creates the text with the entry key as its content, then binds it to that entry of kTable.
Text* Label(Transform* parent, const std::string& name, const std::string& entry, int size,
            Vector2 position, Vector2 box,
            engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleLeft) {
    Text* text = AddText(parent, name, entry, size, kCentre, position, box, align);
    menu::Localize(text, kTable, entry);
    return text;
}

// Gives a text the secondary colour and returns the same pointer, so it can wrap a Label or
// AddText call.
Text* Quiet(Text* text) {
    text->SetColor(menu::kSecondaryText);
    return text;
}

// A player's text: shown as typed.
Text* Plain(Text* text) {
    // With rich text on, tags typed by a player would be read as formatting.
    text->SetRichText(false);
    return text;
}

// Makes a button and binds its label to the string table. The label is found by the child name
// "Text"; if that child or its Text component is absent, the button is still returned, just
// without the binding. Inside this namespace the name Button means this function, so the type has
// to be written with its full qualification.
engine::ui::Button* Button(Transform* parent, const std::string& name, const std::string& entry,
                           Vector2 position, Vector2 size) {
    engine::ui::Button* button = AddButton(parent, name, entry, kCentre, position, size);
    if (Transform* label = button->GetTransform()->Find("Text"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>())
            menu::Localize(text, kTable, entry);
    return button;
}

// Creates an input field with an empty placeholder string. Single-line fields keep the default
// control's look; the multi-line form changes line type, font size and alignment.
engine::ui::InputField* Input(Transform* parent, const std::string& name, Vector2 position,
                              Vector2 size, bool multiLine) {
    GameObject* go = DefaultControls::CreateInputField(parent, name, "", size);
    Place(go, kCentre, position, size);
    auto* field = go->GetComponent<engine::ui::InputField>();
    if (multiLine) {
        field->SetLineType(engine::ui::InputField::LineType::MultiLineNewline);
        // The typed text and the placeholder need the same size and corner, otherwise the text
        // would jump when the player starts typing.
        for (const char* part : {"Text", "Placeholder"})
            if (Transform* t = go->GetTransform()->Find(part))
                if (auto* text = t->GetGameObject()->GetComponent<Text>()) {
                    text->SetFontSize(24);
                    text->SetAlignment(engine::ui::TextAnchor::UpperLeft);
                }
    }
    return field;
}

// Builds a scrolling task list with a faint dark backing and culling of its rows. The caller still
// has to set the generator's row template.
SelectorListTask* List(Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* go = DefaultControls::CreateScrollView(parent, name, size);
    Place(go, kCentre, position, size);
    go->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.25f));
    auto* list = go->AddComponent<SelectorListTask>();
    // Rows are parented to the scroll view's content, found by its path. A renamed child would
    // leave contentParent unset, and a child without a RectTransform makes the cast yield null.
    if (Transform* content = go->GetTransform()->Find("Viewport/Content"))
        list->contentParent = dynamic_cast<RectTransform*>(content);
    // A page holds up to 50 rows; about a dozen are in view.
    go->AddComponent<SelectorListCulling>()->list = list;
    return list;
}

// Five star buttons in a row, each with a fill image on top of a faint base. The caller assigns
// the returned component to its controller.
StarRating* Stars(Transform* parent, Vector2 position) {
    GameObject* row = GameObject::Create<RectTransform>("StarRating", parent);
    Place(row, kCentre, position, {260, 48});
    auto* stars = row->AddComponent<StarRating>();
    for (int i = 0; i < 5; ++i) {
        GameObject* star = DefaultControls::CreateButton(row->GetTransform(),
                                                         "Star" + std::to_string(i + 1), "", {44, 44});
        // Offsets run -104, -52, 0, 52, 104, centred on the row. Buttons 44 wide at a step of 52
        // leave gaps of 8 and take 252 of the row's 260 units.
        Place(star, kCentre, {-104 + 52.0f * float(i), 0}, {44, 44});
        star->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 1, 1, 0.15f));
        GameObject* fill = DefaultControls::CreateImage(star->GetTransform(), "Fill", {40, 40});
        auto* image = fill->GetComponent<engine::ui::Image>();
        image->SetColor(menu::kAccent);
        // A horizontal fill lets a star be shown partly filled, for ratings that are not whole
        // numbers.
        image->SetType(engine::ui::Image::Type::Filled);
        image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        // Position in imageSets follows the star order: index 0 is the leftmost star.
        stars->imageSets.push_back({star->GetComponent<engine::ui::Button>(), image});
    }
    return stars;
}

// The detail column of the search and favourite windows.
TaskListControllerOnlineSearch* BuildSearchDetail(GameObject* window) {
    Transform* t = window->GetTransform();
    // The controller sits on the window, so the search and favourite windows have separate
    // instances. This function fills its fields but does not call Wire; the caller does that once
    // the column is complete.
    auto* controller = window->AddComponent<TaskListControllerOnlineSearch>();
    GameObject* view = DefaultControls::CreateScrollView(t, "Description", {640, 300});
    Place(view, kCentre, {kDetailX, 115}, {640, 250});
    view->AddComponent<engine::ui::Image>()->SetColor(menu::kCardColour);
    auto* field = view->AddComponent<ScrollTextField>();
    if (Transform* content = view->GetTransform()->Find("Viewport/Content")) {
        // The text is 608 wide, the view's 640 less a margin of 16 on both sides. Descriptions are
        // written by players, hence Plain.
        Text* text = AddText(content, "Text", "", 24, {0, 1}, {16, -12}, {608, 230},
                             engine::ui::TextAnchor::UpperLeft);
        field->textObject = Plain(text);
    }
    controller->textDescription = field;
    controller->starRating = Stars(t, {kDetailX - 170, -50});
    controller->textRatingCount =
        Quiet(AddText(t, "TextRatingCount", "(0)", 24, kCentre, {kDetailX - 10, -50}, {120, 48}));
    Quiet(Label(t, "ScoreLabel", "BestScore", 22, {kDetailX - 170, -110}, {280, 32}));
    controller->textScore = AddText(t, "TextScore", "0", 36, kCentre, {kDetailX - 170, -150}, {280, 48});
    Quiet(Label(t, "AccuracyLabel", "Accuracy", 22, {kDetailX + 150, -110}, {280, 32}));
    controller->textAccuracy =
        AddText(t, "TextAccuracy", "0.00%", 36, kCentre, {kDetailX + 150, -150}, {280, 48});
    engine::ui::Button* favorite = Button(t, "ButtonFavorite", "Favorite", {kDetailX - 170, -240},
                                          {280, 64});
    controller->buttonFavorite = favorite;
    // A child of the favourite button, placed at its left edge, so it moves and hides with the
    // button.
    controller->imageFavoriteFilled =
        AddImage(favorite->GetTransform(), "FavoriteFilled", menu::kAccent, {0, 0.5f}, {12, 0}, {24, 24});
    GameObject* endless = DefaultControls::CreateToggle(t, "ToggleEndless", "Endless", {240, 40});
    Place(endless, kCentre, {kDetailX + 120, -240}, {240, 40});
    // A toggle keeps its caption in a child called "Label", not "Text" as a button does, so the
    // Button helper's lookup cannot be reused here.
    if (Transform* label = endless->GetTransform()->Find("Label"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>()) {
            text->SetColor(menu::kText);
            menu::Localize(text, kTable, "Endless");
        }
    controller->toggleEndless = endless->GetComponent<engine::ui::Toggle>();
    controller->buttonPlay = Button(t, "ButtonPlay", "Play", {kDetailX + 150, -340}, {300, 80});
    return controller;
}

// Builds the search bar, list and detail column on one window. The caller needs both the window
// component and the list generator, so the second comes back through generatorOut, which must not
// be null.
UIOnlineSearchWindow* BuildSearchWindow(Transform* parent, TaskListGeneratorOnlineSearch** generatorOut) {
    GameObject* window = Stretched(parent, "SearchWindow");
    // Switched off before components are added, so they get their fields while the window is
    // inactive. The other windows follow the same order.
    window->SetActive(false);
    auto* generator = window->AddComponent<TaskListGeneratorOnlineSearch>();
    // The list spans y 240 to -380. That leaves room for the search bar above it and for the
    // pager, 60 high and centred at -420, which starts 10 units below.
    generator->taskList = List(window->GetTransform(), "ListSearch", {kListX, -70}, {700, 620});
    generator->rowTemplate = OnlineTaskRowTemplate();
    // The bar starts at x -770, the list's left edge, and its width of 1470 carries it to x 700,
    // over the detail column. The list is passed as overlay parent, so the "Searching" overlay
    // covers the results and not the whole window.
    OnlineFeatureSearch* search =
        online::BuildSearchBar(window, window->GetTransform(), {kListX - 350, 352}, 1470,
                               {kListX, -420}, generator->taskList->GetTransform());
    // The dropdown starts with the sort options, so that a window made again after a scene
    // change (its searcher already made) still offers them.
    if (CustomizedDropdown* sort = search->dropdownSort.Get())
        for (const char* entry : {"Name", "Rating", "Popular", "DateSubmitted"})
            sort->elements.emplace_back(kTable, entry);
    generator->search = search;
    TaskListControllerOnlineSearch* controller = BuildSearchDetail(window);
    // Wire comes after BuildSearchDetail because the buttons, toggle and stars it may hook up must
    // be assigned first.
    controller->Wire();
    auto* ui = window->AddComponent<UIOnlineSearchWindow>();
    ui->controllerSearch = controller;
    *generatorOut = generator;
    return ui;
}

// Reuses the search window's detail column with a controller of its own. There is no search bar or
// pager here, so the list can be 720 high, from y 340 to -380.
UIOnlineFavoriteWindow* BuildFavoriteWindow(Transform* parent) {
    GameObject* window = Stretched(parent, "FavoriteWindow");
    window->SetActive(false);
    auto* generator = window->AddComponent<TaskListGeneratorOnlineFavorite>();
    generator->taskList = List(window->GetTransform(), "ListFavorites", {kListX, -20}, {700, 720});
    generator->rowTemplate = OnlineTaskRowTemplate();
    TaskListControllerOnlineSearch* controller = BuildSearchDetail(window);
    controller->Wire();
    auto* ui = window->AddComponent<UIOnlineFavoriteWindow>();
    ui->controllerFavorite = controller;
    return ui;
}

// Window for the player's own uploads, with fields for editing a task's name and description. It
// uses two blockers: globalBlocker is shared with the upload window and covers the whole tab,
// while the one made here covers just the list.
UIOnlineManageWindow* BuildManageWindow(Transform* parent, engine::ui::CanvasGroup* globalBlocker) {
    GameObject* window = Stretched(parent, "ManageWindow");
    window->SetActive(false);
    Transform* t = window->GetTransform();
    auto* manage = window->AddComponent<OnlineFeatureManage>();
    auto* generator = window->AddComponent<TaskListGeneratorOnlineUploaded>();
    // Spans y 340 to -320; the pager at -380 is 60 high and begins 30 units below.
    generator->taskList = List(t, "ListUploaded", {kListX, 10}, {700, 660});
    generator->rowTemplate = OnlineTaskRowTemplate();
    generator->manage = manage;
    manage->pageIndexer = online::BuildPager(t, {kListX, -380});
    manage->globalBlocker = globalBlocker;
    manage->canvasSearchBlocker =
        online::BuildBusyOverlay(generator->taskList->GetTransform(), "LoadingUploaded");
    // Called once the list, the manage feature, its pager and both blockers are in place. New
    // fields that the generator depends on belong above this line.
    generator->Wire();

    auto* controller = window->AddComponent<TaskListControllerOnlineUploaded>();
    Quiet(Label(t, "NameLabel", "Name", 24, {kDetailX, 330}, {640, 36}));
    // Name and description are input fields here, where the search window shows read-only text,
    // because the player can change them before pressing update.
    controller->textTaskName = Input(t, "InputUploadedName", {kDetailX, 280}, {640, 60}, false);
    Quiet(Label(t, "DescriptionLabel", "Description", 24, {kDetailX, 220}, {640, 36}));
    controller->textDescription = Input(t, "InputUploadedDescription", {kDetailX, 60}, {640, 280}, true);
    controller->starRating = Stars(t, {kDetailX - 170, -130});
    controller->textRatingCount =
        Quiet(AddText(t, "TextRatingCount", "(0)", 24, kCentre, {kDetailX - 10, -130}, {120, 48}));
    controller->buttonUpdateTask =
        Button(t, "ButtonUpdateTask", "UpdateTask", {kDetailX - 160, -240}, {300, 72});
    controller->buttonDeleteTask =
        Button(t, "ButtonDeleteTask", "DeleteTask", {kDetailX + 160, -240}, {300, 72});
    // As with the generator, wiring waits until the inputs, stars and buttons have been assigned.
    controller->Wire();
    auto* ui = window->AddComponent<UIOnlineManageWindow>();
    ui->uploadedController = controller;
    return ui;
}

// Window for uploading a local task: the list comes from the custom task generator, and the right
// column takes the name and description to publish. It has no pager and no list overlay, just the
// shared globalBlocker.
UIOnlineUploadWindow* BuildUploadWindow(Transform* parent, engine::ui::CanvasGroup* globalBlocker) {
    GameObject* window = Stretched(parent, "UploadWindow");
    window->SetActive(false);
    Transform* t = window->GetTransform();
    auto* upload = window->AddComponent<OnlineFeatureUpload>();
    upload->globalBlocker = globalBlocker;
    auto* generator = window->AddComponent<TaskListGeneratorCustom>();
    generator->taskList = List(t, "ListLocal", {kListX, -20}, {700, 720});
    // Names of tasks imported from other players' codes are their text too.
    generator->rowTemplate = OnlineTaskRowTemplate();

    auto* controller = window->AddComponent<TaskListControllerOnlineLocal>();
    Quiet(Label(t, "NameLabel", "Name", 24, {kDetailX, 330}, {640, 36}));
    controller->inputName = Input(t, "InputUploadName", {kDetailX, 280}, {640, 60}, false);
    Quiet(Label(t, "DescriptionLabel", "Description", 24, {kDetailX, 220}, {640, 36}));
    controller->inputDescription =
        Input(t, "InputUploadDescription", {kDetailX, 20}, {640, 360}, true);
    Quiet(Label(t, "UploadHint", "UploadHint", 22, {kDetailX, -190}, {640, 60}));
    // AddButton is used instead of the Button helper because this label's localization binding has
    // to be kept. The controller holds it and can switch the caption later.
    engine::ui::Button* button = AddButton(t, "ButtonUpload", "Upload", kCentre,
                                           {kDetailX + 150, -300}, {300, 80});
    controller->buttonUpload = button;
    if (Transform* label = button->GetTransform()->Find("Text"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>()) {
            // The text is registered as target before the string is chosen, so it is already
            // attached when the reference is set. If the label is not found, localizeUploadButton
            // keeps its default.
            auto* binding = text->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
            binding->AddTarget(text);
            binding->SetStringReference(engine::LocalizedString(kTable, "Upload"));
            controller->localizeUploadButton = binding;
        }
    controller->Wire();
    auto* ui = window->AddComponent<UIOnlineUploadWindow>();
    ui->controllerLocal = controller;
    return ui;
}

// The smallest window: a centred line for the account name and a delete button. The name starts
// empty and is shown as typed, since it is a player's text.
UIOnlineMyTasksWindow* BuildAccountWindow(Transform* parent) {
    GameObject* window = Stretched(parent, "AccountWindow");
    window->SetActive(false);
    Transform* t = window->GetTransform();
    auto* ui = window->AddComponent<UIOnlineMyTasksWindow>();
    ui->textLoggedInAs = Plain(AddText(t, "TextLoggedInAs", "", 30, kCentre, {0, 120}, {1200, 60},
                                       engine::ui::TextAnchor::MiddleCenter));
    ui->buttonDeleteAccount =
        Button(t, "ButtonDeleteAccount", "DeleteAccount", {0, -20}, {360, 80});
    return ui;
}

// A category tab: a button with an underline and a picker component that holds the two label
// colours. Only x varies, because the tabs share one row at y 420.
TrainingCategoryPickerElement* Picker(Transform* parent, const std::string& name,
                                      const std::string& entry, float x) {
    engine::ui::Button* button = Button(parent, name, entry, {x, 420}, {240, 60});
    GameObject* go = button->GetGameObject();
    GameObject* underline = DefaultControls::CreateImage(go->GetTransform(), "Underline", {240, 4});
    RectOf(underline)->SetAnchors({0.5f, 0}, {0.5f, 0});
    // Zero horizontal scale keeps the underline invisible until it is widened. Anchored at the
    // bottom centre, it grows evenly to both sides.
    RectOf(underline)->SetLocalScale({0, 1, 1});
    underline->GetComponent<engine::ui::Image>()->SetColor(menu::kAccent);
    auto* picker = go->AddComponent<TrainingCategoryPickerElement>();
    picker->rectUnderline = RectOf(underline);
    // Labels on the light button face.
    picker->colorSelected = engine::Color(0.1f, 0.1f, 0.12f, 1);
    picker->colorNonSelected = engine::Color(0.45f, 0.46f, 0.5f, 1);
    // Registers the label as an element to recolour. Without it the tab would still work as a
    // button but its text would not follow the selection colours.
    if (Transform* label = go->GetTransform()->Find("Text"))
        if (auto* text = label->GetGameObject()->GetComponent<Text>())
            picker->coloredElements.push_back(text);
    return picker;
}

// Hook for the result screen: the rating the player already gave this task. Local tasks and
// logged-out players give nullopt, which is different from a stored rating of any value.
std::optional<int> SubmittedRating(const TaskBase& task) {
    auto* online = dynamic_cast<const TaskOnlineBase*>(&task);
    if (!online || !LoginManager::IsLoggedIn()) return std::nullopt;
    return OnlineCacheManager::GetSubmittedRating(online->OnlineId());
}

// Applies the same two conditions as SubmittedRating and returns silently when they fail. The
// cache is updated first and the task is asked to send its rating second, so the cache already has
// the value when RateTask runs.
void SubmitRating(const TaskBase& task, int rating) {
    auto* online = dynamic_cast<const TaskOnlineBase*>(&task);
    if (!online || !LoginManager::IsLoggedIn()) return;
    OnlineCacheManager::OnSubmitRating(online->OnlineId(), rating);
    online->RateTask(rating);
}

}  // namespace

// Builds on the ordinary task row: it instantiates that template and adjusts the new instance,
// leaving the shared template as it was. Used by the search, favourite, upload and own-uploads
// lists.
engine::Prefab OnlineTaskRowTemplate() {
    return engine::Prefab{"OnlineTaskRow", [](Transform* parent) {
                              GameObject* row = engine::Instantiate(TaskRowTemplate(), parent);
                              // Either the selector or its text may be absent; the row is then
                              // returned with its text settings unchanged.
                              if (auto* selector = row->GetComponent<SelectorButtonTask>())
                                  if (selector->text) selector->text->SetRichText(false);
                              // The row's own image takes the clicks; its parts need no hit test.
                              for (engine::Transform* part : row->GetTransform()->Children())
                                  for (auto* g : part->GetGameObject()->GetComponents<engine::ui::Graphic>())
                                      g->SetRaycastTarget(false);
                              return row;
                          }};
}

// Installs the global hooks, then builds the tab from back to front and hands its generator and
// controller to the panel's TrainingUI. The windows are created first, since the tab entries and
// the search links point at them.
void BuildOnlineTaskWindows(GameObject* trainingPanel) {
    // The hook receives a general controller and acts on the online kind alone; for others the
    // cast gives null and nothing happens.
    TrainingUI::openOnlineUploadWindow = [](TaskListControllerBase& controller) {
        if (auto* online = dynamic_cast<TaskListControllerOnline*>(&controller))
            online->OpenUploadWindow();
    };
    // These hooks are static and are set before the panel is checked, so the result screen gets
    // them even when there is no training panel. A repeated call replaces them with the same
    // functions.
    ResultUI::submittedRating = SubmittedRating;
    ResultUI::submitRating = SubmitRating;

    // A null panel, or one without TrainingUI, ends the build here with no objects created.
    auto* training = trainingPanel ? trainingPanel->GetComponent<TrainingUI>() : nullptr;
    if (!training) return;
    GameObject* window = Stretched(trainingPanel->GetTransform(), "OnlineWindow");
    Transform* t = window->GetTransform();
    // The inner windows sit beside the tab strip; overlays come last so they cover them.
    GameObject* inner = Stretched(t, "OnlineInner");
    // Created early because the manage and upload windows below need its pointer. Its place in the
    // drawing order is corrected near the end.
    engine::ui::CanvasGroup* globalBlocker = online::BuildBusyOverlay(t, "OnlineBlocker");

    auto* generator = window->AddComponent<TaskListGeneratorOnline>();
    TaskListGeneratorOnlineSearch* searchGenerator = nullptr;
    UIOnlineSearchWindow* search = BuildSearchWindow(inner->GetTransform(), &searchGenerator);
    // Each pair is an object name and a string table entry. The order must match the windows
    // array, because the loop below joins the two by index.
    const std::array<std::pair<const char*, const char*>, 5> categories{{
        {"CategorySearch", "Search"},
        {"CategoryFavorites", "Favorites"},
        {"CategoryMyUploads", "MyUploads"},
        {"CategoryUpload", "Upload"},
        {"CategoryAccount", "Account"},
    }};
    // Braced initialisers are evaluated left to right, so the windows become children of
    // OnlineInner in tab order.
    std::array<UIOnlineWindowBase*, 5> windows{
        search, BuildFavoriteWindow(inner->GetTransform()),
        BuildManageWindow(inner->GetTransform(), globalBlocker),
        BuildUploadWindow(inner->GetTransform(), globalBlocker),
        BuildAccountWindow(inner->GetTransform())};
    // Tab centres are -700, -450, -200, 50 and 300. With tabs 240 wide and a step of 250,
    // neighbours are 10 units apart.
    for (size_t i = 0; i < windows.size(); ++i)
        generator->windows.push_back(
            {Picker(t, categories[i].first, categories[i].second, -700 + 250.0f * float(i)),
             windows[i], categories[i].second});
    // The tab's generator gets direct links to the search window's controller and list generator,
    // the two results of BuildSearchWindow.
    generator->controllerSearch = search->controllerSearch;
    generator->generatorSearch = searchGenerator;
    // The tabs were added after the blocker and would otherwise be drawn over it and stay
    // clickable while it is shown. The login overlay is created next, so it ends up above the
    // blocker.
    globalBlocker->GetTransform()->SetAsLastSibling();
    generator->authWindow = online::BuildAuthOverlay(t);

    auto* controller = window->AddComponent<TaskListControllerOnline>();
    // The same search controller instance that the generator holds, so both refer to one selection
    // and one detail column.
    controller->controllerSearch = search->controllerSearch;
    // Last step: TrainingUI receives the pair only after the windows and overlays exist.
    training->controllerOnline = controller;
    training->listOnline = generator;
}

}  // namespace scenes
