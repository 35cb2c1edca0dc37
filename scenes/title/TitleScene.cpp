// The "Title" scene: builds the menu objects and wires the title screen's fields.
#include "scenes/title/TitleScene.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "game/results/RankCalculator.h"
#include "menus/missions/CurrentMissions.h"
#include "menus/missions/Mission.h"
#include "menus/missions/MissionListElement.h"
#include "menus/settings/SettingsWarmUp.h"
#include "menus/title/LoadingUI.h"
#include "menus/title/NewsPanelUI.h"
#include "menus/title/RankTable.h"
#include "menus/title/TitleCamera.h"
#include "menus/title/TitleUI.h"
#include "menus/widgets/Badge.h"
#include "scenes/settings/SettingsWindowBuilder.h"
#include "scenes/skins/SkinsBuilder.h"
#include "scenes/skins/StoreBuilder.h"
#include "scenes/title/TitleBackdrop.h"
#include "scenes/customtasks/CustomTaskWindows.h"
#include "scenes/online/OnlineTaskWindows.h"
#include "scenes/playlists/PlaylistPanel.h"
#include "scenes/statistics/StatsPanel.h"

#if __has_include("menus/training/TrainingPanel.h")
#include "menus/training/TrainingPanel.h"
// Set only when the header exists, so that the scene also builds without it. BuildTitleScene then
// chooses between the real training panel and a placeholder.
#define AIM_HAS_TRAINING_PANEL 1
#endif
#if __has_include("menus/training/TrainingUI.h")
#include "menus/training/TrainingUI.h"
// Guards the reopen hook in RegisterTitleScene, separately from the panel above.
#define AIM_HAS_TRAINING_UI 1
#endif

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;
using engine::ui::Text;

// Layout is in canvas units of a 1920x1080 reference screen.
const engine::Color kPanelColour(0.08f, 0.09f, 0.11f, 0.96f);
const engine::Color kCardColour(0.14f, 0.15f, 0.18f, 0.92f);
const engine::Color kAccent(1.0f, 0.78f, 0.2f, 1.0f);
// Every text of this screen sits on a dark panel or the dark backdrop.
const engine::Color kTextColour(0.93f, 0.94f, 0.96f, 1.0f);
const engine::Color kSecondaryTextColour(0.66f, 0.69f, 0.74f, 1.0f);

// For UI objects only: the object must have been created with a RectTransform, as those from
// DefaultControls and Create<RectTransform> are.
RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Anchored at `anchor` (pivot there too), at `position` from it, of `size`.
GameObject* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* r = RectOf(go);
    // With both anchors at one point the size is fixed and does not follow the parent. With the
    // pivot there too, the offset is measured between matching corners: anchor {1, 1}, position
    // {-30, -30} and size {80, 80} give a button whose right and top edges lie 30 inside the
    // parent's.
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return go;
}

// Fills the parent, so children anchored to its corners sit at the parent's corners.
GameObject* Stretched(engine::Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    RectOf(go)->Stretch();
    return go;
}

// The box serves twice, as the size the text is created with and as the size it is placed with.
// The colour is always the main text colour; callers that want another one set it on the returned
// text, for example through Secondary.
Text* AddText(engine::Transform* parent, const std::string& name, const std::string& value,
              int size, Vector2 anchor, Vector2 position, Vector2 box,
              engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleLeft) {
    GameObject* go = DefaultControls::CreateText(parent, name, value, size, box);
    Place(go, anchor, position, box);
    auto* text = go->GetComponent<Text>();
    text->SetAlignment(align);
    text->SetColor(kTextColour);
    return text;
}

// Captions, counters and hints: readable, but quieter than the values beside them.
Text* Secondary(Text* text) {
    text->SetColor(kSecondaryTextColour);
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

// The label is set as plain text. A caller that wants it translated has to find the text child and
// pass it to Localize, as the menu buttons do.
engine::ui::Button* AddButton(engine::Transform* parent, const std::string& name,
                              const std::string& label, Vector2 anchor, Vector2 position,
                              Vector2 size) {
    GameObject* go = DefaultControls::CreateButton(parent, name, label, size);
    Place(go, anchor, position, size);
    return go->GetComponent<engine::ui::Button>();
}

// The text follows the entry in the selected locale.
void Localize(Text* text, const std::string& table, const std::string& entry) {
    auto* binding = text->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    binding->AddTarget(text);
    binding->SetStringReference(engine::LocalizedString(table, entry));
}

// Wires a button to a title operation; the handle reads null once the screen is gone.
void Bind(engine::ui::Button* button, TitleUI* title, void (TitleUI::*operation)()) {
    engine::Ref<TitleUI> ref(title);
    button->OnClick().AddListener([ref, operation] {
        if (ref) (ref.Get()->*operation)();
    });
}

// The count text is a child of the red square and has the same size, so it stays centred on it and
// is hidden together with it. The badge component sits on the square itself.
Badge* AddBadge(engine::Transform* parent, const std::string& name, Vector2 anchor,
                Vector2 position) {
    engine::ui::Image* back =
        AddImage(parent, name, engine::Color(0.9f, 0.2f, 0.2f, 1), anchor, position, {36, 36});
    Text* count = AddText(back->GetTransform(), "Count", "0", 20, {0.5f, 0.5f}, {0, 0}, {36, 36},
                          engine::ui::TextAnchor::MiddleCenter);
    auto* badge = back->GetGameObject()->AddComponent<Badge>();
    badge->textCounter = count;
    back->GetGameObject()->SetActive(false);  // until its first count: no "0" in the first frames
    return badge;
}

// A panel of a feature not on this screen yet: a title and a close button.
engine::ui::CanvasGroup* PlaceholderPanel(engine::Transform* parent, const std::string& name,
                                          const std::string& caption, TitleUI* title) {
    GameObject* panel = DefaultControls::CreatePanel(parent, name);
    panel->GetComponent<engine::ui::Image>()->SetColor(kPanelColour);
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    // The caption is both the initial text and the entry name in "UIText_Title", so a new
    // placeholder panel needs a caption that exists as an entry there.
    Localize(AddText(panel->GetTransform(), "Caption", caption, 48, {0.5f, 1}, {0, -60}, {900, 70},
                     engine::ui::TextAnchor::MiddleCenter),
             "UIText_Title", caption);
    Bind(AddButton(panel->GetTransform(), "ButtonClose", "X", {1, 1}, {-30, -30}, {80, 80}), title,
         &TitleUI::CloseAll);
    return group;
}

// Rows hang from the top left of the list, 110 apart and 96 tall, which leaves gaps of 14: row 0
// starts 70 down, row 1 at 180 and row 2 at 290, ending at 386. The list is 470 tall, so a fourth
// row, ending at 496, would run past its bottom edge.
MissionListElement* MissionRow(engine::Transform* parent, int index) {
    GameObject* row =
        DefaultControls::CreateImage(parent, "Mission" + std::to_string(index), {560, 96});
    Place(row, {0, 1}, {20, -70.0f - 110.0f * float(index)}, {560, 96});
    row->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    auto* element = row->AddComponent<MissionListElement>();
    engine::Transform* t = row->GetTransform();
    // The row is 560 wide. The description spans 16 to 436 and the coin text 444 to 544, so
    // widening either one makes them overlap.
    element->textDescription = AddText(t, "Description", "", 22, {0, 1}, {16, -8}, {420, 44});
    element->textProgress = Secondary(AddText(t, "Progress", "", 20, {0, 0}, {16, 28}, {200, 26}));
    element->textCoin = AddText(t, "Coin", "", 24, {1, 1}, {-16, -8}, {100, 44},
                                engine::ui::TextAnchor::MiddleRight);
    // The track has the same rectangle as the bar and is created first, so the bar draws over it
    // and the track shows where the bar does not reach.
    AddImage(t, "BarTrack", engine::Color(1, 1, 1, 0.15f), {0, 0}, {16, 10}, {528, 10});
    engine::ui::Image* bar = AddImage(t, "Bar", kAccent, {0, 0}, {16, 10}, {528, 10});
    // The left end is the pivot, so a change in the bar's width or horizontal scale leaves that
    // end in place.
    RectOf(bar->GetGameObject())->SetPivot({0, 0});
    element->imageProgressSlider = bar;
    element->imageCheck =
        AddImage(t, "Check", engine::Color(0.3f, 0.9f, 0.4f, 1), {1, 0}, {-16, 16}, {32, 32});
    return element;
}

// Builds the rank card and stores its parts in the title screen's fields. Positions run downwards
// from the card's top edge, so moving one line means checking the ones below it against the card's
// height of 500.
void BuildRankPanel(engine::Transform* menu, TitleUI* title) {
    GameObject* panel = DefaultControls::CreateImage(menu, "RankPanel", {520, 500});
    Place(panel, {0, 1}, {60, -60}, {520, 500});
    panel->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    engine::Transform* t = panel->GetTransform();
    title->rankPanel = RectOf(panel);
    title->rankBadge =
        AddImage(t, "RankBadge", engine::Color::white(), {0.5f, 1}, {0, -30}, {128, 128});
    title->rankName = AddText(t, "RankName", "", 34, {0.5f, 1}, {0, -170}, {480, 44},
                              engine::ui::TextAnchor::MiddleCenter);
    title->rankValue = AddText(t, "RankValue", "", 24, {0.5f, 1}, {0, -216}, {480, 32},
                               engine::ui::TextAnchor::MiddleCenter);
    AddImage(t, "RankSliderTrack", engine::Color(1, 1, 1, 0.15f), {0.5f, 1}, {0, -256}, {440, 12});
    // Anchored at the left, unlike its centred track, so that it can grow from its left end. The
    // two still line up: a track of 440 centred in a card of 520 starts at (520 - 440) / 2 = 40,
    // which is the x used here.
    engine::ui::Image* slider = AddImage(t, "RankSlider", kAccent, {0, 1}, {40, -256}, {440, 12});
    title->rankSlider = RectOf(slider->GetGameObject());
    // The three arrays run in parallel: index i must mean the same category in the names, the rank
    // fields and the sub-rank fields. They hold pointers to the title's fields, so the loops below
    // can assign to them. Each name also serves as an entry in "UIText_Title" and as part of the
    // object names.
    const char* names[3] = {"Flicking", "Tracking", "Precision"};
    engine::Ref<Text>* values[3] = {&title->rankFlicking, &title->rankTracking,
                                    &title->rankPrecision};
    engine::Ref<Text>* subs[3] = {&title->subRankFlicking, &title->subRankTracking,
                                  &title->subRankPrecision};
    for (int i = 0; i < 3; ++i) {
        // Columns are centred at -160, 0 and 160. At 150 wide, neighbours are 10 apart.
        float x = -160.0f + 160.0f * float(i);
        Localize(Secondary(AddText(t, std::string("Label") + names[i], names[i], 20, {0.5f, 1},
                                   {x, -300}, {150, 28}, engine::ui::TextAnchor::MiddleCenter)),
                 "UIText_Title", names[i]);
        *values[i] = AddText(t, std::string("Rank") + names[i], "-", 40, {0.5f, 1}, {x, -340},
                             {150, 50}, engine::ui::TextAnchor::MiddleCenter);
    }
    // The requirements have a parent object of their own, holding the caption and the three
    // sub-ranks. The title's field refers to the caption text, not to this parent.
    GameObject* requirements = GameObject::Create<RectTransform>("RankRequirements", t);
    Place(requirements, {0.5f, 1}, {0, -410}, {480, 60});
    title->rankRequirements =
        Secondary(AddText(requirements->GetTransform(), "Caption", "", 18, {0.5f, 1}, {0, 0},
                          {480, 24}, engine::ui::TextAnchor::MiddleCenter));
    Localize(title->rankRequirements.Get(), "UIText_Title", "RankRequirements");
    for (int i = 0; i < 3; ++i) {
        // The same column centres as above. They line up with the ranks because the requirements
        // object is centred on the card as well.
        float x = -160.0f + 160.0f * float(i);
        *subs[i] = Secondary(AddText(requirements->GetTransform(),
                                     std::string("SubRank") + names[i], "", 20, {0.5f, 1}, {x, -30},
                                     {150, 28}, engine::ui::TextAnchor::MiddleCenter));
    }
    // Created last, so it draws over the rest of the card. It is as wide as the card, and must
    // therefore not take raycasts, or it would catch the pointer in place of what lies beneath.
    engine::ui::Image* shine =
        AddImage(t, "RankShine", engine::Color(1, 1, 1, 0.12f), {0.5f, 0.5f}, {0, 0}, {520, 60});
    shine->SetRaycastTarget(false);
    title->rankShineEffect = RectOf(shine->GetGameObject());
}

// The overlay has a canvas of its own, so switching the menu or a panel off does not affect it.
void BuildLoadingOverlay() {
    GameObject* canvas = DefaultControls::CreateCanvas("LoadingCanvas", {1920, 1080}, 50);
    GameObject* overlay = DefaultControls::CreatePanel(canvas->GetTransform(), "LoadingOverlay");
    overlay->SetActive(false);  // wired before its components wake
    overlay->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.85f));
    // The overlay ends up active but fully transparent, and the group lets clicks through to the
    // menu beneath. Without these settings an invisible full-screen panel would block the title
    // screen.
    auto* group = overlay->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* loading = overlay->AddComponent<LoadingUI>();
    engine::Transform* t = overlay->GetTransform();
    loading->textLoadingTask = AddText(t, "LoadingText", "", 44, {0.5f, 0.5f}, {0, 90}, {1000, 60},
                                       engine::ui::TextAnchor::MiddleCenter);
    loading->textPleaseWait = AddText(t, "PleaseWaitText", "", 26, {0.5f, 0.5f}, {0, 40},
                                      {1000, 40}, engine::ui::TextAnchor::MiddleCenter);
    GameObject* bar = engine::ui::ProgressBar::Create(t, "ProgressBar", {800, 24});
    Place(bar, {0.5f, 0.5f}, {0, -20}, {800, 24});
    loading->progressBar = bar->GetComponent<engine::ui::ProgressBar>();
    loading->textPercent = AddText(t, "PercentText", "0%", 28, {0.5f, 0.5f}, {0, -70}, {300, 40},
                                   engine::ui::TextAnchor::MiddleCenter);
    // Safe to show nothing yet: the alpha of 0 keeps the overlay out of sight while its component
    // is awake with the fields above set.
    overlay->SetActive(true);
}

}  // namespace

// A small information panel, hidden until something shows it.
template <class TPanel>
TPanel* InfoPanel(engine::Transform* parent, const std::string& name) {
    // TPanel has to be a component with a "canvas" field that accepts a CanvasGroup. The panel is
    // switched off before that component is added and on again after the field is set, so the
    // component wakes with its group in place. Being hidden rests on the alpha of 0, not on the
    // active flag, since the returned panel is active.
    GameObject* panel = DefaultControls::CreateImage(parent, name, {900, 500});
    Place(panel, {0.5f, 0.5f}, {0, 0}, {900, 500});
    panel->SetActive(false);
    panel->GetComponent<engine::ui::Image>()->SetColor(kPanelColour);
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* ui = panel->AddComponent<TPanel>();
    ui->canvas = group;
    panel->SetActive(true);
    return ui;
}

void BuildBackdropCamera() {
    // BuildTitleBackdrop finds the camera by this exact name, and without it leaves out the blur
    // and the sample target. Keep the two names equal.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<TitleCamera>()->speed = 4.0f;  // one turn in 90 seconds
}

// The order of the steps matters. The camera comes before the backdrop that looks it up, the shade
// before the menu it must lie behind, and the title component before the builders that fill its
// fields or take it as an argument. The menu is switched on last.
void BuildTitleScene() {
    BuildBackdropCamera();
    GameObject* canvas = DefaultControls::CreateCanvas("TitleCanvas");
    engine::Transform* root = canvas->GetTransform();
    // Over the 3D backdrop: the shade darkens it while the menu shows.
    engine::ui::Image* shade = BuildTitleShade(root);

    // The menu is wired while inactive, so that the screen starts with every field set.
    GameObject* menu = Stretched(root, "TitleMenu");
    menu->SetActive(false);
    menu->AddComponent<engine::ui::CanvasGroup>();
    // The other builders receive this pointer and write to its fields, so it is created ahead of
    // them, on the inactive menu.
    auto* title = menu->AddComponent<TitleUI>();
    engine::Transform* m = menu->GetTransform();
    title->shade = shade;
    // Fills the title's blur and sample target, for which both the title component and the main
    // camera must exist by now.
    BuildTitleBackdrop(title);
    WireTitleSkinHooks(title);

    BuildRankPanel(m, title);

    GameObject* buttons = GameObject::Create<RectTransform>("ButtonPanel", m);
    RectTransform* buttonsRect = RectOf(buttons);
    // The anchors span the whole menu, so the offsets act as margins. At the reference width of
    // 1920 the column runs from 650 to 1280, between the rank card, which ends at 580, and the
    // mission list, which starts at 1300.
    buttonsRect->SetAnchors({0, 0}, {1, 1});
    buttonsRect->SetOffsetMin({650, 50});
    buttonsRect->SetOffsetMax({-640, -60});
    title->buttonPanel = buttonsRect;
    // One menu button: its object name, its label and the title operation a click runs. The label
    // doubles as the initial text and as the entry name.
    struct Entry {
        const char* name;
        const char* label;  // entry in "UIText_Title"
        void (TitleUI::*operation)();
    };
    // The order here is the order on screen, from top to bottom.
    const Entry entries[] = {
        {"ButtonTraining", "Training", &TitleUI::OpenTraining},
        {"ButtonPlaylist", "Playlists", &TitleUI::OpenPlaylist},
        {"ButtonSkins", "Skins", &TitleUI::OpenSkin},
        {"ButtonStore", "Store", &TitleUI::OpenStore},
        {"ButtonSettings", "Settings", &TitleUI::OpenSettings},
        {"ButtonHelp", "Help", &TitleUI::OpenHelp},
        {"ButtonStats", "Statistics", &TitleUI::OpenStats},
    };
    // The seven buttons start at 20, 132 and so on to 692 below the panel's top, so the last one
    // ends at 788. The panel begins 60 below the menu's top, which puts that end 848 down, or 232
    // above the bottom at the reference height of 1080. The game's name reaches up to 220, so an
    // eighth button would run into it.
    float y = -20.0f;
    for (const Entry& e : entries) {
        engine::ui::Button* button =
            AddButton(buttons->GetTransform(), e.name, e.label, {0.5f, 1}, {0, y}, {520, 96});
        Bind(button, title, e.operation);
        // The menu is still inactive at this point, so the lookup is asked to include inactive
        // objects.
        if (auto* label = button->GetGameObject()->GetComponentInChildren<Text>(true))
            Localize(label, "UIText_Title", e.label);
        // The names are C strings, so one side is turned into a std::string to compare the text
        // and not the addresses. These two names must match the table above.
        if (std::string(e.name) == "ButtonStore") title->storeButton = button;
        if (std::string(e.name) == "ButtonSkins") title->skinsButton = button;
        // A button's height of 96 plus a gap of 16.
        y -= 112.0f;
    }
    // Uses the skins button found in the loop without a check, so the table has to keep an entry
    // named "ButtonSkins".
    title->weaponBadge =
        AddBadge(title->skinsButton->GetTransform(), "WeaponBadge", {1, 1}, {-8, -8});

    GameObject* missions = DefaultControls::CreateImage(m, "MissionList", {600, 470});
    Place(missions, {1, 1}, {-20, -60}, {600, 470});
    missions->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.3f));
    Localize(
        AddText(missions->GetTransform(), "Caption", "Missions", 30, {0, 1}, {20, -12}, {300, 44}),
        "UIText_Title", "Missions");
    title->missionBadge = AddBadge(missions->GetTransform(), "MissionBadge", {0, 1}, {200, -16});
    // Rows are appended in mission order, so an element's index in the list is the index its
    // position was computed from.
    for (int i = 0; i < CurrentMissions::MissionCount; ++i)
        title->missionListElements.emplace_back(MissionRow(missions->GetTransform(), i));
    // Sits in the strip from 14 to 44 above the list's bottom edge, below the rows.
    title->textTimeUntilNextMission = Secondary(
        AddText(missions->GetTransform(), "MissionTimer", "", 22, {0, 0}, {20, 14}, {560, 30}));

    // A plate under the coin counter: the backdrop behind it is the lit arena, too light for
    // light text on its own.
    AddImage(m, "CoinPlate", engine::Color(0, 0, 0, 0.55f), {1, 0}, {-20, 30}, {320, 64})
        ->SetRaycastTarget(false);
    // Label and counter share the plate, which reaches from 20 to 340 in from the right edge. The
    // label takes 200 to 320 and the counter 40 to 190, so the counter can fill its box without
    // touching the label.
    Localize(Secondary(AddText(m, "CoinLabel", "Coins", 24, {1, 0}, {-200, 40}, {120, 40},
                               engine::ui::TextAnchor::MiddleRight)),
             "UIText_Title", "Coins");
    title->textCoinCount = AddText(m, "CoinCount", "0", 36, {1, 0}, {-40, 40}, {150, 44},
                                   engine::ui::TextAnchor::MiddleRight);
    title->textVersion = Secondary(AddText(m, "Version", "", 18, {0, 0}, {20, 10}, {300, 26}));
    // The game's name, under the menu buttons (a name, not localised).
    AddText(m, "GameTitle", "Aim Trainer", 72, {0.5f, 0}, {0, 120}, {900, 100},
            engine::ui::TextAnchor::MiddleCenter)
        ->SetColor(engine::Color(1.0f, 0.8f, 0.2f, 1.0f));

    // The row has no width of its own and serves as a left-hand starting point for the badges. It
    // begins 580 down, 20 below the rank card, which ends at 560.
    GameObject* badgeRow = GameObject::Create<RectTransform>("PlayerBadges", m);
    Place(badgeRow, {0, 1}, {60, -580}, {0, 40});
    title->playerBadgeContent = RectOf(badgeRow);
    // Only a template is stored here; a badge comes into being when the builder is run with a
    // parent.
    title->playerBadgeTemplate = engine::Prefab{
        "PlayerBadge", [](engine::Transform* parent) {
            GameObject* badge = DefaultControls::CreateImage(parent, "PlayerBadge", {40, 40});
            // The pivot goes to the bottom left corner, so a badge's position gives that corner
            // and not its centre.
            RectOf(badge)->SetPivot({0, 0});
            return badge;
        }};

    // Panels sit beside the menu, not inside it: the skins panel hides the menu.
#ifdef AIM_HAS_TRAINING_PANEL
    GameObject* trainingPanel = BuildTrainingPanel(root);
    // Switched off right here, because the loop that hides the other panels further down does not
    // include the training panel.
    trainingPanel->SetActive(false);
    auto* trainingGroup = trainingPanel->GetComponent<engine::ui::CanvasGroup>();
    // The title handles its panels through canvas groups, so one is added if the panel came
    // without it.
    if (!trainingGroup) trainingGroup = trainingPanel->AddComponent<engine::ui::CanvasGroup>();
    Bind(AddButton(trainingPanel->GetTransform(), "ButtonCloseTraining", "X", {1, 1}, {-30, -30},
                   {80, 80}),
         title, &TitleUI::CloseAll);
    title->training = trainingGroup;
    // The custom task windows and the online ones are given the finished training panel, so they
    // are built after it.
    BuildCustomTaskWindows(trainingPanel, root);
    BuildOnlineTaskWindows(trainingPanel);
#else
    title->training = PlaceholderPanel(root, "TrainingPanel", "Training", title);
#endif
    title->playlist = BuildPlaylistPanel(root, title);
    // Three panels get a copy of this callback. It holds a handle instead of a raw pointer, so a
    // call made after the title screen is gone does nothing.
    engine::Ref<TitleUI> titleRef(title);
    auto closeAll = [titleRef] {
        if (titleRef) titleRef->CloseAll();
    };
    // Each of these builders must return an object that itself carries a CanvasGroup: the loop
    // below uses the results without checking them for null.
    title->skins = BuildSkinsPanel(root, closeAll)->GetComponent<engine::ui::CanvasGroup>();
    title->store = BuildStorePanel(root, closeAll)->GetComponent<engine::ui::CanvasGroup>();
    title->settings = BuildSettingsWindow(root, closeAll)->GetComponent<engine::ui::CanvasGroup>();
    // The warm-up component goes on the canvas and not on the window, since the window is switched
    // off just below while the canvas stays active.
    canvas->AddComponent<SettingsWarmUp>()->window = title->settings->GetGameObject();
    title->help = PlaceholderPanel(root, "HelpPanel", "Help", title);
    title->stats = BuildStatsPanel(root, title);
    // The panels are hidden only after all of them are built and wired. A new panel of this kind
    // belongs in this list, or it would stay active over the menu when the scene starts.
    for (engine::ui::CanvasGroup* panel :
         {title->playlist.Get(), title->skins.Get(), title->store.Get(), title->settings.Get(),
          title->help.Get(), title->stats.Get()})
        panel->GetGameObject()->SetActive(false);

    // Created after the other panels on the same canvas, so it draws over them.
    NewsPanelUI* news = InfoPanel<NewsPanelUI>(root, "NewsPanel");
    news->textNews =
        AddText(news->GetTransform(), "NewsText", "", 26, {0.5f, 0.5f}, {0, 20}, {820, 380});
    // As with the title, the button's listener holds a handle, so a click after the panel is gone
    // has no effect.
    engine::Ref<NewsPanelUI> newsRef(news);
    AddButton(news->GetTransform(), "ButtonDismiss", "OK", {0.5f, 0}, {0, 20}, {200, 60})
        ->OnClick()
        .AddListener([newsRef] {
            if (newsRef) newsRef->ButtonDismiss();
        });
    InfoPanel<InfoPanelUI>(root, "InfoPanel");

    BuildLoadingOverlay();
    // Waking the menu comes last, when the title's fields, panels and hooks have been set.
    // Anything the title screen needs at its start has to be assigned above this line.
    menu->SetActive(true);
}

}  // namespace scenes

// Prepares the data that the title screen builds on and hands the scene's builder to the scene
// manager; no scene object is created here.
void RegisterTitleScene() {
#ifdef AIM_HAS_TRAINING_UI
    // The hook is a static member, so it is set once here and not for each title screen built.
    TitleUI::onReopenTraining = [] { TrainingUI::SetSelectLastTaskOnOpen(); };
#endif
    CurrentMissions::Install();
    // Missions and rank data are loaded only while their tables are empty, so data already present
    // is kept and a second call does not load it again.
    if (Mission::missions.empty()) Mission::LoadTemplates();
    if (RankCalculator::rankData.empty()) RankTable::LoadFromAssets();
    engine::SceneManager::RegisterScene("Title", [] { scenes::BuildTitleScene(); });
}
