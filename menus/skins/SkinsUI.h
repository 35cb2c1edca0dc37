// SkinsUI: the skins screen: choose among owned textures and weapons, tune colours, tiling and
// glow, and clear the "new" badges.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/HorizontalSelector.h"
#include "game/startup/PropertiesTypes.h"
#include "menus/widgets/Badge.h"

// Declares the skins screen and the tab component that drives it. A SkinsTab reports its click to
// the SkinsUI it refers to and reads the selected tab back to pick its colour. SkinsUI holds the
// widgets set in the editor, plus private state derived from the catalogue and the save record:
// the weapon buttons, the texture lists behind the selectors and the bindings that title their
// items. The choices themselves live in the record, not here.
class SkinsUI;
class WeaponSkinButton;

class SkinsTab : public engine::Component {
public:
    engine::Color selected, notSelected;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<SkinsUI> skins;

    void OnClick();

protected:
    void Update() override;
};

class SkinsUI : public engine::Component {
public:
    // Number of columns the cell width is divided by; the cell formula in SetGrids subtracts a
    // single gap, which fits two.
    static constexpr int WEAPON_COLUMN = 2;

    // Ties a tab to the window it shows; SelectTab finds the set by comparing `tab` pointers.
    struct TabSet {
        engine::Ref<SkinsTab> tab;
        engine::Ref<engine::ui::CanvasGroup> window;
        bool purchaseMandatory = false;
        // Run in order each time the tab is selected, including by OnEnable and OnOpen, not just
        // on a click.
        std::vector<std::function<void()>> onClick;
    };

    // Set in Awake and cleared in OnDestroy, so it is null before the screen wakes; callers must
    // check it.
    static engine::Ref<SkinsUI> instance;

    // Editor-set.
    engine::Ref<engine::ui::HorizontalSelector> stageTexture, stageFloorTexture, targetTexture,
        targetTrackTexture, targetBodyTexture;
    engine::Ref<engine::ui::Slider> stageColorR, stageColorG, stageColorB, stageTiling;
    engine::Ref<engine::ui::Slider> stageFloorColorR, stageFloorColorG, stageFloorColorB,
        stageFloorTiling;
    engine::Ref<engine::ui::Slider> targetColorR, targetColorG, targetColorB, targetIntensity;
    engine::Ref<engine::ui::Slider> targetTrackColorR, targetTrackColorG, targetTrackColorB,
        targetTrackIntensity;
    engine::Ref<engine::ui::Slider> targetBodyColorR, targetBodyColorG, targetBodyColorB,
        targetBodyIntensity;
    // The first entry is the tab shown when none has been selected yet.
    std::vector<TabSet> tabs;
    engine::Ref<engine::ui::CanvasGroup> purchaseWindow;
    engine::Ref<engine::ui::GridLayoutGroup> weaponLayoutGroup, fullAutoLayoutGroup;
    engine::Prefab weaponButtonTemplate;
    engine::Ref<engine::GameObject> panelSingleFire, panelFullAuto;
    // Objects shown only when the matching colour-change item is owned.
    std::vector<engine::Ref<engine::GameObject>> stageColorAdjustor, targetColorAdjustor;
    std::string idStageColorChange, idTargetColorChange;
    engine::Ref<Badge> badgeWeapon, badgeStage, badgeTarget;

    void SetAllValues();
    void MakeWeaponSkinView();
    void OnOpen();
    void SelectTab(SkinsTab* tab);
    SkinsTab* SelectedTab() const { return selectedTab.Get(); }
    void SwitchWeaponWindow(bool fullAuto);
    void ResetBadgeStage();
    void ResetBadgeWeapon();
    void ResetBadgeTarget();

    // Index i is the texture behind option i of both stage selectors; entry 0 is the default.
    // Empty until SetSelectors has run.
    const std::vector<StageTexture>& AvailableStageTextures() const {
        return availableStageTextures;
    }
    const std::vector<TargetTexture>& AvailableTargetTextures() const {
        return availableTargetTextures;
    }
    const std::vector<engine::Ref<WeaponSkinButton>>& SkinButtons() const { return skinButtons; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void SetSelectors();
    void SetSliders();
    void SetGrids();

    // Set by the first OnEnable and not reset, so the automatic set-up happens once per screen.
    bool initialized = false;
    // Buttons in catalogue order, unlike the grid, where locked ones are moved to the end.
    std::vector<engine::Ref<WeaponSkinButton>> skinButtons;
    engine::Ref<SkinsTab> selectedTab;
    std::vector<StageTexture> availableStageTextures;
    std::vector<TargetTexture> availableTargetTextures;
    // Components added to this screen's own object; kept so that SetSelectors can destroy them
    // before it binds again.
    std::vector<engine::Ref<engine::LocalizeStringEvent>> localizeEvents;
};
