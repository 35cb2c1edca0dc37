// SkinsBuilder: tabs for weapons, stage and targets; texture selectors, colour, tiling and
// glow sliders, and the weapon grids.
#include "scenes/skins/SkinsBuilder.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/play/MaterialManager.h"
#include "menus/skins/SkinsUI.h"
#include "menus/skins/WeaponSkinButton.h"
#include "scenes/settings/MenuWidgets.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace menu;

// Builds the skins panel as a tree of objects and hands its controls to SkinsUI, which holds the
// references and receives the clicks. BuildSkinsPanel creates the panel inactive, makes three tabs
// with their pages in one loop, and then fills the pages by index: weapons, stage, targets. The
// order of the tab table and those indices must therefore agree. Handlers that call components
// hold an engine::Ref and test it first, so a click does nothing once the component is gone.
constexpr const char* kTable = "UIText_Store";
constexpr float kPanelWidth = 1000;

engine::Prefab WeaponButtonTemplate() {
    // The factory captures nothing from this function, so it can be kept in SkinsUI and run long
    // after the builder has returned. Each run builds a separate card with its own click handler.
    return engine::Prefab{"WeaponSkinButton", [](engine::Transform* parent) {
        GameObject* go = engine::ui::DefaultControls::CreateImage(parent, "WeaponSkinButton",
                                                                  {440, 200});
        go->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
        go->AddComponent<engine::ui::CanvasGroup>();
        auto* b = go->AddComponent<WeaponSkinButton>();
        engine::Transform* t = go->GetTransform();
        // A strip 440 wide and 8 high along the card's lower edge. The object is stored, not the
        // image, so the mark can be switched on and off as a whole.
        b->imageSelectedFrame =
            AddImage(t, "SelectedFrame", kAccent, {0.5f, 0}, {0, 0}, {440, 8})->GetGameObject();
        b->imageWeapon =
            AddImage(t, "WeaponImage", engine::Color::white(), {0, 0.5f}, {10, 10}, {150, 150});
        // Leaves the picture out of pointer hits, so a press on it lands on the card that carries
        // the button.
        b->imageWeapon->SetRaycastTarget(false);
        b->textWeaponName = AddText(t, "WeaponName", "", 28, {0, 0.5f}, {180, 0}, {240, 60});
        b->canvas = go->GetComponent<engine::ui::CanvasGroup>();
        auto* click = go->AddComponent<engine::ui::Button>();
        engine::Ref<WeaponSkinButton> ref(b);
        click->OnClick().AddListener([ref] {
            if (ref) ref->OnClick();
        });
        return go;
    }};
}

engine::ui::GridLayoutGroup* WeaponGrid(engine::Transform* parent, const std::string& name) {
    // The column count is SkinsUI's own constant; a number typed here could drift from what
    // SkinsUI counts with.
    return AddGrid(parent, name, {440, 200}, 20, SkinsUI::WEAPON_COLUMN, 80);
}

}  // namespace

GameObject* BuildSkinsPanel(engine::Transform* canvas, std::function<void()> onClose) {
    GameObject* panel = GameObject::Create<engine::ui::RectTransform>("SkinsPanel", canvas);
    // Must come before SkinsUI is added: the component then wakes when the panel is first shown,
    // with the fields below already set.
    panel->SetActive(false);
    RectOf(panel)->Stretch();
    // A second layer of hiding besides the inactive object. Activating the panel is not enough to
    // see or use it; the group's alpha, interaction and raycasts have to be raised as well.
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    engine::ui::Image* side = AddImage(panel->GetTransform(), "SkinsSide", kPanelColour, {0, 0.5f},
                                       {0, 0}, {kPanelWidth + 80, 1080});
    engine::Transform* s = side->GetTransform();
    auto* skins = panel->AddComponent<SkinsUI>();
    skins->idStageColorChange = MaterialManager::ColorChangeID;
    skins->idTargetColorChange = "targetcolorchange";
    skins->weaponButtonTemplate = WeaponButtonTemplate();
    Localize(AddText(s, "Caption", "Skins", 48, {0, 1}, {40, -30}, {600, 70}), kTable, "Skins");

    // One row per tab. The entry is the label, the localisation key and the ending of the object
    // names; the badge pointer leads to the SkinsUI field that the loop fills.
    struct TabInfo {
        const char* entry;
        void (SkinsUI::*reset)();
        engine::Ref<Badge>* badge;
    };
    const TabInfo tabInfo[] = {
        {"Weapons", &SkinsUI::ResetBadgeWeapon, &skins->badgeWeapon},
        {"Stage", &SkinsUI::ResetBadgeStage, &skins->badgeStage},
        {"Target", &SkinsUI::ResetBadgeTarget, &skins->badgeTarget},
    };
    engine::Ref<SkinsUI> ref(skins);
    std::vector<engine::ui::CanvasGroup*> pages;
    for (int i = 0; i < 3; ++i) {
        // Tabs start at x = 40, 360 and 680; with a width of 300 that leaves gaps of 20.
        engine::ui::Button* b = AddButton(s, std::string("SkinsTab") + tabInfo[i].entry,
                                          tabInfo[i].entry, {0, 1},
                                          {40.0f + 320.0f * float(i), -120}, {300, 70});
        b->GetGameObject()->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
        auto* tab = b->GetGameObject()->AddComponent<SkinsTab>();
        tab->skins = skins;
        tab->selected = kAccent;
        tab->notSelected = kText;
        tab->text = b->GetGameObject()->GetComponentInChildren<engine::ui::Text>(true);
        if (tab->text) Localize(tab->text.Get(), kTable, tabInfo[i].entry);
        engine::Ref<SkinsTab> tabRef(tab);
        OnClick(b, [tabRef] {
            if (tabRef) tabRef->OnClick();
        });
        engine::ui::Image* badgeBack = AddImage(b->GetTransform(), "Badge",
                                                engine::Color(0.9f, 0.2f, 0.2f, 1), {1, 1},
                                                {-4, -4}, {36, 36});
        // The counter sits on the tab's upper right corner, and the finished badge is written
        // through the table's pointer into SkinsUI.
        auto* badge = badgeBack->GetGameObject()->AddComponent<Badge>();
        badge->textCounter = AddText(badgeBack->GetTransform(), "Count", "0", 20, {0.5f, 0.5f},
                                     {0, 0}, {36, 36}, engine::ui::TextAnchor::MiddleCenter);
        *tabInfo[i].badge = badge;
        SkinsUI::TabSet set;
        set.tab = tab;
        set.window = CreatePage(s, std::string("SkinsPage") + tabInfo[i].entry, {40, 40},
                                {-40, -210});
        // Copied out because the table is a local array that no longer exists when the tab is
        // clicked. The handler calls the method through this pointer, so one lambda serves all
        // three tabs.
        auto reset = tabInfo[i].reset;
        set.onClick.push_back([ref, reset] {
            if (ref) (ref.Get()->*reset)();
        });
        // The pages are kept in table order, as the sections below pick them by number.
        pages.push_back(set.window.Get());
        skins->tabs.push_back(set);
    }

    // Weapons: the single-fire and full-auto grids behind a switch.
    engine::Transform* weapons = pages[0]->GetTransform();
    AddWeaponSwitch(weapons, "Skins", [ref](bool fullAuto) {
        if (ref) ref->SwitchWeaponWindow(fullAuto);
    });
    GameObject* singlePanel = GameObject::Create<engine::ui::RectTransform>("PanelSingleFire",
                                                                            weapons);
    // Both weapon panels fill the same area, so one of them has to be inactive; the single-fire
    // panel is the one shown at first.
    RectOf(singlePanel)->Stretch();
    GameObject* fullPanel = GameObject::Create<engine::ui::RectTransform>("PanelFullAuto", weapons);
    RectOf(fullPanel)->Stretch();
    fullPanel->SetActive(false);
    skins->panelSingleFire = singlePanel;
    skins->panelFullAuto = fullPanel;
    skins->weaponLayoutGroup = WeaponGrid(singlePanel->GetTransform(), "WeaponGrid");
    skins->fullAutoLayoutGroup = WeaponGrid(fullPanel->GetTransform(), "FullAutoGrid");

    // Stage: wall and floor textures, colours (when unlocked) and tiling.
    Rows stage{pages[1]->GetTransform(), kTable, 0, 0, 900, 58};
    // The selector starts with a single empty option; the real texture names are not filled in
    // here.
    skins->stageTexture = stage.Selector("stageTexture", "WallTexture", {""});
    // Tiling runs from 0.25 to 4, a factor of four either way from 1. The colour channels below
    // run from 0 to 100, so a reader must scale them to get a 0 to 1 colour.
    skins->stageTiling = stage.Slider("stageTiling", "WallTiling", 0.25f, 4, false)->GetSlider();
    skins->stageColorR = stage.Slider("stageColorR", "WallRed", 0, 100, true)->GetSlider();
    // lastRow is the row of the slider just made, so it has to be taken before the next row is
    // added. The six colour rows of wall and floor share this list and can be shown or hidden
    // together; the texture and tiling rows stay out of it.
    skins->stageColorAdjustor.emplace_back(stage.lastRow);
    skins->stageColorG = stage.Slider("stageColorG", "WallGreen", 0, 100, true)->GetSlider();
    skins->stageColorAdjustor.emplace_back(stage.lastRow);
    skins->stageColorB = stage.Slider("stageColorB", "WallBlue", 0, 100, true)->GetSlider();
    skins->stageColorAdjustor.emplace_back(stage.lastRow);
    // Extra space that sets the floor's rows apart from the wall's.
    stage.y -= 20;
    skins->stageFloorTexture = stage.Selector("stageFloorTexture", "FloorTexture", {""});
    skins->stageFloorTiling =
        stage.Slider("stageFloorTiling", "FloorTiling", 0.25f, 4, false)->GetSlider();
    skins->stageFloorColorR = stage.Slider("stageFloorColorR", "FloorRed", 0, 100, true)->GetSlider();
    skins->stageColorAdjustor.emplace_back(stage.lastRow);
    skins->stageFloorColorG =
        stage.Slider("stageFloorColorG", "FloorGreen", 0, 100, true)->GetSlider();
    skins->stageColorAdjustor.emplace_back(stage.lastRow);
    skins->stageFloorColorB =
        stage.Slider("stageFloorColorB", "FloorBlue", 0, 100, true)->GetSlider();
    skins->stageColorAdjustor.emplace_back(stage.lastRow);

    // Targets: three kinds, each a texture, colours (when unlocked) and a glow intensity.
    Rows target{pages[2]->GetTransform(), kTable, 0, 0, 900, 50};
    // Holds pointers to the SkinsUI fields rather than values, so that one loop can fill the
    // controls of all three kinds.
    struct Kind {
        const char* name;
        engine::Ref<engine::ui::HorizontalSelector>* selector;
        engine::Ref<engine::ui::Slider>*r, *g, *b, *intensity;
    };
    const Kind kinds[] = {
        {"target", &skins->targetTexture, &skins->targetColorR, &skins->targetColorG,
         &skins->targetColorB, &skins->targetIntensity},
        {"targetTrack", &skins->targetTrackTexture, &skins->targetTrackColorR,
         &skins->targetTrackColorG, &skins->targetTrackColorB, &skins->targetTrackIntensity},
        {"targetBody", &skins->targetBodyTexture, &skins->targetBodyColorR,
         &skins->targetBodyColorG, &skins->targetBodyColorB, &skins->targetBodyIntensity},
    };
    for (const Kind& k : kinds) {
        // The name is the stem of the row names: "targetTrack" gives "targetTrackTexture",
        // "targetTrackIntensity" and "targetTrackColorR". It must match the spelling used wherever
        // these names are looked up.
        std::string n = k.name;
        *k.selector = target.Selector(n + "Texture", n + "Texture", {""});
        *k.intensity = target.Slider(n + "Intensity", n + "Intensity", 1, 10, false)->GetSlider();
        // This list and the slider list below run in parallel, so their order must stay the same.
        // The colour labels have no stem: "ColorR" is the text key for all three kinds.
        const char* channel[] = {"R", "G", "B"};
        engine::Ref<engine::ui::Slider>* sliders[] = {k.r, k.g, k.b};
        for (int c = 0; c < 3; ++c) {
            *sliders[c] = target.Slider(n + "Color" + channel[c], std::string("Color") + channel[c],
                                        0, 100, true)
                              ->GetSlider();
            // Nine rows end up in this list, three for each kind; texture and intensity rows are
            // left out and so do not depend on the colour unlock.
            skins->targetColorAdjustor.emplace_back(target.lastRow);
        }
        target.y -= 10;
    }

    // The button does not hide the panel itself. That is left to onClose, and with an empty
    // onClose a press does nothing.
    OnClick(AddButton(s, "ButtonCloseSkins", "X", {1, 1}, {-30, -30}, {80, 80}), [onClose] {
        if (onClose) onClose();
    });
    return panel;  // wakes when the title first shows it
}

}  // namespace scenes
