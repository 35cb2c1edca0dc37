// SkinsUI: selectors of owned textures, colour sliders, the weapon grids and the tabs.
#include "menus/skins/SkinsUI.h"

#include <algorithm>

#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/RectTransform.h"
#include "game/startup/Properties.h"
#include "menus/settings/SettingsExtensions.h"
#include "menus/skins/StoreCoinProduct.h"
#include "menus/skins/WeaponSkinButton.h"
#include "menus/widgets/CanvasExtensions.h"

// Fills the skins screen from the save record in Properties::instance and writes the player's
// choices straight back into it. The first enable selects a tab, then SetAllValues builds the
// selectors, slider bindings, grid cells and weapon buttons from the record and the
// StoreCoinProduct catalogue. A click on a SkinsTab goes to SelectTab, which shows that tab's
// window and hides the others. Selector options and texture lists run in parallel, so a selector
// index is also the index of the texture to store. Callbacks look the record up when they run
// instead of holding on to it.
engine::Ref<SkinsUI> SkinsUI::instance;

void SkinsTab::OnClick() {
    if (SkinsUI* s = skins.Get()) s->SelectTab(this);
}

// The colour is polled from SelectedTab(), so SelectTab does not have to notify the tabs it
// deselects. A tab with no screen set shows as not selected.
void SkinsTab::Update() {
    if (text) text->SetColor(skins && skins->SelectedTab() == this ? selected : notSelected);
}

void SkinsUI::Awake() {
    instance = this;
}

// The static is cleared only while it still points here, so destroying an old screen does not
// unregister a newer one whose Awake has already taken it over.
void SkinsUI::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// The flag keeps later activations from rebuilding everything; reopening the screen is the job of
// OnOpen. The tab's onClick callbacks run here before SetAllValues has filled the widgets.
void SkinsUI::OnEnable() {
    if (initialized) return;
    initialized = true;
    if (!tabs.empty()) SelectTab(tabs.front().tab.Get());
    SetAllValues();
}

// Selectors are cut back and weapon buttons destroyed before they are refilled, so a further call
// picks up new purchases without doubling entries.
void SkinsUI::SetAllValues() {
    SetSelectors();
    // IsPurchased is true for an empty id, so leaving the id unset shows these adjustors to
    // everyone.
    const bool stageColors = StoreCoinProduct::IsPurchased(idStageColorChange);
    const bool targetColors = StoreCoinProduct::IsPurchased(idTargetColorChange);
    for (auto& go : stageColorAdjustor)
        if (go) go->SetActive(stageColors);
    for (auto& go : targetColorAdjustor)
        if (go) go->SetActive(targetColors);
    SetSliders();
    SetGrids();
    MakeWeaponSkinView();
}

// Returns to the tab used last, or to the first one when none was selected yet. Going through
// SelectTab also repeats that tab's onClick callbacks and hides the purchase window.
void SkinsUI::OnOpen() {
    SkinsTab* tab = selectedTab.Get();
    if (!tab && !tabs.empty()) tab = tabs.front().tab.Get();
    if (tab) SelectTab(tab);
}

// A tab that belongs to no set hides the windows of all sets and leaves selectedTab as it was.
void SkinsUI::SelectTab(SkinsTab* tab) {
    for (TabSet& set : tabs) {
        if (set.tab.Get() == tab) {
            // Stored before the callbacks run, so they already see the new tab through
            // SelectedTab(). They must not add or remove entries of `tabs`, because this loop
            // holds a reference into that vector.
            selectedTab = tab;
            for (auto& f : set.onClick)
                if (f) f();
            CanvasExtensions::SetVisible(purchaseWindow.Get(), false);
            CanvasExtensions::SetVisible(set.window.Get(), true);
        } else {
            CanvasExtensions::SetVisible(set.window.Get(), false);
        }
    }
}

void SkinsUI::SwitchWeaponWindow(bool fullAuto) {
    if (panelFullAuto) panelFullAuto->SetActive(fullAuto);
    if (panelSingleFire) panelSingleFire->SetActive(!fullAuto);
}

// The three resets change just the count in the record; the badge itself follows at the next
// FixedUpdate, and nothing is saved to disk here.
void SkinsUI::ResetBadgeStage() {
    if (Properties::instance) Properties::instance->badgeCountStage = 0;
}
void SkinsUI::ResetBadgeWeapon() {
    if (Properties::instance) Properties::instance->badgeCountWeapon = 0;
}
void SkinsUI::ResetBadgeTarget() {
    if (Properties::instance) Properties::instance->badgeCountTarget = 0;
}

// Polling is what links the badges to the store: StoreUI::OnPurchasePressed raises these counts in
// the record without telling this screen.
void SkinsUI::FixedUpdate() {
    const Properties* p = Properties::instance.get();
    if (!p) return;
    if (badgeStage) badgeStage->UpdateBadgeCount(p->badgeCountStage);
    if (badgeTarget) badgeTarget->UpdateBadgeCount(p->badgeCountTarget);
    if (badgeWeapon) badgeWeapon->UpdateBadgeCount(p->badgeCountWeapon);
}

namespace {

using Selector = engine::ui::HorizontalSelector;

// Leaves exactly one item, adding a blank one to an empty selector. Index 0 therefore exists for
// the default texture, and purchased ones start at index 1.
void KeepFirstItem(Selector* s) {
    if (!s) return;
    std::vector<std::string> options = s->Options();
    if (options.size() > 1) options.resize(1);
    if (options.empty()) options.emplace_back();
    s->SetOptions(options);
}

void AddItem(Selector* s, const std::string& title) {
    if (!s) return;
    std::vector<std::string> options = s->Options();
    options.push_back(title);
    s->SetOptions(options);
}

void RetitleItem(Selector* s, size_t index, const std::string& title) {
    // A title may arrive after the selector was rebuilt with fewer items, so a position that no
    // longer exists is ignored.
    if (!s || index >= s->Options().size()) return;
    std::vector<std::string> options = s->Options();
    options[index] = title;
    s->SetOptions(options);
}

// Position of `stored` in `list`, 0 when it is not there.
template <class E>
int PositionOf(const std::vector<E>& list, E stored) {
    auto it = std::find(list.begin(), list.end(), stored);
    int index = it == list.end() ? 0 : int(it - list.begin());
    return std::clamp(index, 0, std::max(0, int(list.size()) - 1));
}

// Shows the stored texture and writes later picks to `field`. With a list of three and the third
// one stored, the selector starts at 2, and picking 1 stores list[1].
template <class E>
void SetUpSelector(Selector* s, const std::vector<E>& list, E Properties::*field) {
    if (!s || !Properties::instance) return;
    // Listeners of an earlier call hold an older list, so leaving them would store a texture that
    // does not match the option shown.
    s->OnValueChanged().RemoveAllListeners();
    // Showing a value does not write it: a stored texture missing from the list appears as
    // position 0, while the record keeps it until the player picks something.
    s->SetValueWithoutNotify(PositionOf(list, Properties::instance.get()->*field));
    // The list is captured by copy because the caller's vector is gone by the time the player
    // changes the selector.
    s->OnValueChanged().AddListener([list, field](int index) {
        if (Properties::instance && index >= 0 && index < int(list.size()))
            Properties::instance.get()->*field = list[size_t(index)];
    });
}

}  // namespace

// Rebuilds options, titles and texture lists together. Each accepted product adds one list entry
// and one option per selector, so with two owned stage textures the list holds three entries and
// the last product's title is bound to index 2. Adding to one side without the other would shift
// every later choice.
void SkinsUI::SetSelectors() {
    Selector* stageSelectors[] = {stageTexture.Get(), stageFloorTexture.Get()};
    Selector* targetSelectors[] = {targetTexture.Get(), targetTrackTexture.Get(),
                                   targetBodyTexture.Get()};
    for (Selector* s : stageSelectors) KeepFirstItem(s);
    for (Selector* s : targetSelectors) KeepFirstItem(s);
    // Old bindings carry indices of the previous lists and could put a title on the wrong item, so
    // they go before new ones are made.
    for (auto& binding : localizeEvents)
        if (binding) engine::Object::Destroy(binding.Get());
    localizeEvents.clear();

    // A binding that retitles one item position of several selectors as its string arrives.
    auto bind = [this](const std::string& entry, std::vector<Selector*> selectors, size_t index) {
        auto* binding = GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
        std::vector<engine::Ref<Selector>> refs(selectors.begin(), selectors.end());
        binding->AddUpdateListener([refs, index](const std::string& title) {
            for (const auto& s : refs) RetitleItem(s.Get(), index, title);
        });
        binding->SetStringReference(engine::LocalizedString("GameText_ItemName", entry));
        localizeEvents.emplace_back(binding);
    };

    std::vector<StageTexture> stageList{StageTexture::GrayTile};
    bind("defaultstage", {stageSelectors[0], stageSelectors[1]}, 0);
    for (const StoreCoinProduct* p :
         StoreCoinProduct::FindProductOfType({CoinProductType::StageTexture})) {
        if (!StoreCoinProduct::IsPurchased(p->itemId) || p->subMetaData.empty()) continue;
        std::optional<StageTexture> texture = ParseStageTexture(p->subMetaData[0]);
        if (!texture) continue;  // an item naming no texture adds nothing it could not show
        stageList.push_back(*texture);
        // This title stands in until the localized string arrives; without a second metadata entry
        // the texture's enum name is shown.
        std::string title = p->subMetaData.size() > 1 ? p->subMetaData[1] : p->subMetaData[0];
        for (Selector* s : stageSelectors) AddItem(s, title);
        bind(p->TableEntryName(), {stageSelectors[0], stageSelectors[1]}, stageList.size() - 1);
    }

    std::vector<TargetTexture> targetList{TargetTexture::SolidColor};
    bind("defaulttarget", {targetSelectors[0], targetSelectors[1], targetSelectors[2]}, 0);
    for (const StoreCoinProduct* p :
         StoreCoinProduct::FindProductOfType({CoinProductType::TargetTexture})) {
        if (!StoreCoinProduct::IsPurchased(p->itemId) || p->subMetaData.empty()) continue;
        std::optional<TargetTexture> texture = ParseTargetTexture(p->subMetaData[0]);
        if (!texture) continue;
        targetList.push_back(*texture);
        std::string title = p->subMetaData.size() > 1 ? p->subMetaData[1] : p->subMetaData[0];
        for (Selector* s : targetSelectors) AddItem(s, title);
        bind(p->TableEntryName(), {targetSelectors[0], targetSelectors[1], targetSelectors[2]},
             targetList.size() - 1);
    }
    // Strings are requested once all options exist, so each title finds its position.
    for (auto& binding : localizeEvents) binding->RefreshString();
    availableStageTextures = stageList;
    availableTargetTextures = targetList;

    // Runs last because the start position needs its option to exist. Selectors of a group share
    // one list but write separate record fields.
    SetUpSelector(stageTexture.Get(), stageList, &Properties::stageTexture);
    SetUpSelector(stageFloorTexture.Get(), stageList, &Properties::stageFloorTexture);
    SetUpSelector(targetTexture.Get(), targetList, &Properties::targetTexture);
    SetUpSelector(targetTrackTexture.Get(), targetList, &Properties::targetTrackTexture);
    SetUpSelector(targetBodyTexture.Get(), targetList, &Properties::targetBodyTexture);
}

namespace {

// Returns a reference so that BindColor's setter can assign through it. Any index other than 0 or
// 1 gives blue, and alpha cannot be reached this way.
float& Component(engine::Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : c.b;
}

// Colour component c of a record colour, shown ×100 on its slider.
void BindColor(engine::ui::Slider* slider, engine::Color Properties::*field, int component) {
    // A stored 0.25 puts the slider at 25, and moving it to 80 stores 0.8. Without a record the
    // slider reads 0 and changes are dropped.
    SettingsExtensions::BindToFloatValue(
        slider,
        [field, component] {
            return Properties::instance
                       ? Component(Properties::instance.get()->*field, component) * 100.0f
                                        : 0.0f;
        },
        [field, component](float v) {
            if (Properties::instance)
                Component(Properties::instance.get()->*field, component) = v / 100.0f;
        });
}

// Same binding without the factor of 100, used for tiling and intensity, which the slider shows as
// stored.
void BindFloat(engine::ui::Slider* slider, float Properties::*field) {
    SettingsExtensions::BindToFloatValue(
        slider, [field] { return Properties::instance ? Properties::instance.get()->*field : 0.0f; },
        [field](float v) {
            if (Properties::instance) Properties::instance.get()->*field = v;
        });
}

}  // namespace

void SkinsUI::SetSliders() {
    // One row per coloured surface. Member pointers name the record fields, so a single loop binds
    // them all; the initialisers below must keep the order r, g, b, value, color, amount.
    struct Row {
        engine::ui::Slider *r, *g, *b, *value;
        engine::Color Properties::*color;
        float Properties::*amount;
    };
    const Row rows[] = {
        {stageColorR.Get(), stageColorG.Get(), stageColorB.Get(), stageTiling.Get(),
         &Properties::stageColor, &Properties::stageTiling},
        {stageFloorColorR.Get(), stageFloorColorG.Get(), stageFloorColorB.Get(),
         stageFloorTiling.Get(), &Properties::stageFloorColor, &Properties::stageFloorTiling},
        {targetColorR.Get(), targetColorG.Get(), targetColorB.Get(), targetIntensity.Get(),
         &Properties::targetColor, &Properties::targetIntensity},
        {targetTrackColorR.Get(), targetTrackColorG.Get(), targetTrackColorB.Get(),
         targetTrackIntensity.Get(), &Properties::targetTrackColor,
         &Properties::targetTrackIntensity},
        {targetBodyColorR.Get(), targetBodyColorG.Get(), targetBodyColorB.Get(),
         targetBodyIntensity.Get(), &Properties::targetBodyColor, &Properties::targetBodyIntensity},
    };
    for (const Row& row : rows) {
        BindColor(row.r, row.color, 0);
        BindColor(row.g, row.color, 1);
        BindColor(row.b, row.color, 2);
        BindFloat(row.value, row.amount);
    }
}

void SkinsUI::SetGrids() {
    if (!weaponLayoutGroup) return;
    auto* rect = weaponLayoutGroup->GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
    float width = rect ? rect->GetRect().width : 0.0f;
    engine::Vector2 cell = weaponLayoutGroup->CellSize();
    // Splits the width left after one gap between two columns: 420 wide with a spacing of 20 gives
    // cells of 200. Another column count would need more gaps taken off.
    cell.x = (width - weaponLayoutGroup->Spacing().x) * (1.0f / WEAPON_COLUMN);
    weaponLayoutGroup->SetCellSize(cell);
    // The full-auto grid reuses the cell measured on the other grid and is not measured itself.
    if (fullAutoLayoutGroup) fullAutoLayoutGroup->SetCellSize(cell);
}

void SkinsUI::MakeWeaponSkinView() {
    // Destroyed at once rather than later, so old buttons do not share the grid with the new ones
    // and upset their order.
    for (auto& button : skinButtons)
        if (button) engine::Object::DestroyImmediate(button->GetGameObject());
    skinButtons.clear();
    if (!weaponButtonTemplate) return;
    std::vector<WeaponSkinButton*> locked;
    for (const StoreCoinProduct* p : StoreCoinProduct::FindProductOfType(
             {CoinProductType::Weapon, CoinProductType::FullAutoWeapon})) {
        const bool fullAuto = p->type == CoinProductType::FullAutoWeapon;
        engine::ui::GridLayoutGroup* grid =
            fullAuto ? fullAutoLayoutGroup.Get() : weaponLayoutGroup.Get();
        if (!grid) continue;
        engine::GameObject* go = engine::Instantiate(weaponButtonTemplate, grid->GetTransform());
        auto* button = go ? go->GetComponentInChildren<WeaponSkinButton>(true) : nullptr;
        if (!button) continue;
        skinButtons.emplace_back(button);
        // Has to come before IsSelectable(), since it sets the ownership state read there.
        button->ApplyWeaponInfo(*p);
        // Moved after the loop, in the order collected: A locked, B owned, C locked ends as B, A,
        // C.
        if (!button->IsSelectable()) locked.push_back(button);
    }
    // Owned weapons first, then the rest, each keeping catalogue order.
    for (WeaponSkinButton* button : locked) button->GetTransform()->SetAsLastSibling();
}
