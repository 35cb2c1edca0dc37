// StoreBuilder: tiles in grids under tabs (weapons with a single-fire / full-auto switch,
// hit sounds, stage textures, target textures, colour unlocks).
#include "scenes/skins/StoreBuilder.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "menus/skins/CoinShopButton.h"
#include "menus/skins/StoreCoinProduct.h"
#include "menus/skins/StoreUI.h"
#include "scenes/settings/MenuWidgets.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace menu;

// Builds the store panel: a bar of tabs, a page of product tiles for each, and a purchase window
// over them. StoreUI is the shared centre; the builder fills its fields and its list of windows,
// and the tabs, the weapon switch and the purchase buttons report back to it or to their own
// components. Tiles are made once, from what FindProductOfType returns during the build, so the
// catalogue has to be handed over before BuildStorePanel runs. The panel stays inactive until
// everything is connected.
constexpr const char* kTable = "UIText_Store";

engine::ui::GridLayoutGroup* Grid(engine::Transform* parent, const std::string& name) {
    return AddGrid(parent, name, {300, 330}, 24, 5, 70);
}

void Tile(engine::Transform* grid, const StoreCoinProduct& product, int index) {
    // The object is named after the item id; the index stands in when the id is empty, so that
    // names still differ within a grid.
    GameObject* tile = engine::ui::DefaultControls::CreateImage(
        grid, "Tile_" + (product.itemId.empty() ? std::to_string(index) : product.itemId),
        {300, 330});
    // Switched off before CoinShopButton is added, so the component cannot wake without its item
    // id and its references.
    tile->SetActive(false);
    tile->SetTag(ShopElement::Tag);
    tile->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    auto* button = tile->AddComponent<CoinShopButton>();
    button->itemId = product.itemId;
    engine::Transform* t = tile->GetTransform();
    button->images.emplace_back(AddImage(t, "Stripe", kAccent, {0.5f, 0}, {0, 0}, {300, 6}));
    button->itemImage =
        AddImage(t, "Picture", engine::Color::white(), {0.5f, 1}, {0, -20}, {200, 200});
    // Pointer hits pass the picture and reach the tile, which carries the button.
    button->itemImage->SetRaycastTarget(false);
    button->itemName = AddText(t, "Name", product.itemName, 28, {0.5f, 0}, {0, 64}, {280, 40},
                               engine::ui::TextAnchor::MiddleCenter);
    // Starts empty: the builder does not write the product's price into it.
    button->itemPrice = AddText(t, "Price", "", 26, {0.5f, 0}, {0, 20}, {280, 36},
                                engine::ui::TextAnchor::MiddleCenter);
    button->itemPrice->SetColor(kAccent);
    engine::ui::Image* check = AddImage(t, "Owned", engine::Color(0.2f, 0.75f, 0.35f, 0.9f),
                                        {1, 1}, {-10, -10}, {60, 60});
    check->SetRaycastTarget(false);
    AddText(check->GetTransform(), "Tick", "OK", 24, {0.5f, 0.5f}, {0, 0}, {60, 60},
            engine::ui::TextAnchor::MiddleCenter);
    // Stores the whole object, so that switching it takes the green mark and its "OK" text
    // together.
    button->purchaseCheck = check->GetGameObject();
    auto* click = tile->AddComponent<engine::ui::Button>();
    engine::Ref<CoinShopButton> ref(button);
    OnClick(click, [ref] {
        if (ref) ref->OnClick();
    });
    // The tile's fields are complete now. The panel above it is still inactive, so the tile
    // becomes active in the scene when BuildStorePanel switches the panel on.
    tile->SetActive(true);
}

void FillGrid(engine::ui::GridLayoutGroup* grid, const std::vector<CoinProductType>& types) {
    int index = 0;
    // The index advances just for products that get a tile, so skipped items leave no gaps in the
    // numbering. With no matching product the grid stays empty.
    for (const StoreCoinProduct* p : StoreCoinProduct::FindProductOfType(types))
        if (!p->itemId.empty()) Tile(grid->GetTransform(), *p, index++);  // free items are not sold
}

StoreTabButton* AddTab(engine::Transform* bar, StoreUI* store, const std::string& entry, int i) {
    engine::ui::Button* b =
        AddButton(bar, "StoreTab" + entry, entry, {0, 1}, {300.0f * float(i), 0}, {284, 70});
    b->GetGameObject()->GetComponent<engine::ui::Image>()->SetColor(kCardColour);
    auto* tab = b->GetGameObject()->AddComponent<StoreTabButton>();
    tab->storeUI = store;
    tab->text = b->GetGameObject()->GetComponentInChildren<engine::ui::Text>(true);
    tab->selected = kAccent;
    tab->notSelected = kText;
    // A thin strip along the tab's lower edge, kept as an object so that it can be switched with
    // the selection.
    tab->background =
        AddImage(b->GetTransform(), "Selected", kAccent, {0.5f, 0}, {0, 0}, {284, 6})->GetGameObject();
    if (tab->text) Localize(tab->text.Get(), kTable, entry);
    engine::Ref<StoreTabButton> ref(tab);
    OnClick(b, [ref] {
        if (ref) ref->OnClick();
    });
    return tab;
}

void BuildPurchaseWindow(engine::Transform* panel, StoreUI* store) {
    GameObject* veil = engine::ui::DefaultControls::CreatePanel(panel, "PurchaseWindow");
    veil->GetComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.6f));
    // The closed window is hidden through its canvas group, not by deactivating it. All three
    // settings matter: with alpha 0 alone, the invisible veil would still catch the clicks meant
    // for the tiles.
    auto* group = veil->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    store->purchaseWindow = group;
    engine::ui::Image* box = AddImage(veil->GetTransform(), "PurchaseBox", kPanelColour,
                                      {0.5f, 0.5f}, {0, 0}, {900, 560});
    engine::Transform* b = box->GetTransform();
    store->purchaseItemImage =
        AddImage(b, "PurchaseImage", engine::Color::white(), {0, 1}, {40, -40}, {280, 280});
    store->purchaseItemName = AddText(b, "PurchaseItemName", "", 40, {0, 1}, {360, -40}, {500, 60});
    store->purchaseItemDescription =
        AddText(b, "PurchaseItemDescription", "", 26, {0, 1}, {360, -110}, {500, 200},
                engine::ui::TextAnchor::UpperLeft);
    store->purchaseItemDescription->SetColor(kSecondaryText);
    engine::ui::Button* buy =
        AddButton(b, "PurchaseButton", "", {0.5f, 0}, {-170, 40}, {400, 90});
    store->purchaseItemButton = buy->GetGameObject();
    // The buy button carries two labels, its own and the coin label laid over it below. Both start
    // empty and go to StoreUI as separate fields, so whoever fills one should see that the other
    // is blank.
    auto* label = buy->GetGameObject()->GetComponentInChildren<engine::ui::Text>(true);
    store->purchaseItemButtonText = label;
    store->purchaseCoinItemButtonText =
        AddText(buy->GetTransform(), "CoinLabel", "", 32, {0.5f, 0.5f}, {0, 0}, {380, 80},
                engine::ui::TextAnchor::MiddleCenter);
    store->purchaseCoinItemButtonText->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 1));
    engine::Ref<StoreUI> ref(store);
    OnClick(buy, [ref] {
        if (ref) ref->OnPurchasePressed();
    });
    engine::ui::Button* cancel = AddButton(b, "PurchaseCancel", "Cancel", {0.5f, 0}, {230, 40},
                                           {300, 90});
    // The label is looked up in the button's children and may be absent; the button then works
    // without a translated text.
    if (auto* t = cancel->GetGameObject()->GetComponentInChildren<engine::ui::Text>(true)) {
        t->SetFontSize(32);  // as the buy button's label beside it
        Localize(t, kTable, "Cancel");
    }
    OnClick(cancel, [ref] {
        if (ref) ref->ClosePurchaseWindow();
    });
}

}  // namespace

GameObject* BuildStorePanel(engine::Transform* canvas, std::function<void()> onClose) {
    GameObject* panel = CreateWindow(canvas, "StorePanel");
    // Must come before StoreUI is added, so that the component does not wake while its tabs, lists
    // and purchase window are still unset.
    panel->SetActive(false);
    engine::Transform* p = panel->GetTransform();
    auto* store = panel->AddComponent<StoreUI>();
    Localize(AddText(p, "Caption", "Store", 48, {0, 1}, {40, -30}, {600, 70}), kTable, "Store");
    // The tag is resolved through the default sprite asset, where HandOverCoinProducts registers
    // the icon under the name "Coin"; the two names must match.
    AddText(p, "CoinCaption", "<sprite name=Coin>", 40, {1, 1}, {-340, -34}, {60, 60});
    store->textCoinCount = AddText(p, "StoreCoinCount", "0", 40, {1, 1}, {-140, -34}, {190, 60},
                                   engine::ui::TextAnchor::MiddleRight);

    GameObject* bar = GameObject::Create<engine::ui::RectTransform>("StoreTabs", p);
    Place(bar, {0, 1}, {40, -120}, {1500, 70});
    // An empty type list marks the weapons page, which gets two grids and a switch. Another page
    // without types would also take that branch and overwrite the weapon lists in StoreUI.
    struct Page {
        const char* entry;
        std::vector<CoinProductType> types;
    };
    const Page pages[] = {
        {"Weapons", {}},
        {"HitSounds", {CoinProductType::HitSound}},
        {"StageTextures", {CoinProductType::StageTexture}},
        {"TargetTextures", {CoinProductType::TargetTexture}},
        {"Unlocks", {CoinProductType::Misc}},
    };
    int i = 0;
    for (const Page& page : pages) {
        StoreUI::StoreTabSet set;
        // The counter places the tabs from left to right in table order, the same order in which
        // the windows are stored.
        set.tab = AddTab(bar->GetTransform(), store, page.entry, i++);
        set.list = CreatePage(p, std::string("StoreList") + page.entry, {40, 40}, {-40, -210});
        set.android = set.iOS = true;
        engine::Transform* list = set.list->GetTransform();
        if (page.types.empty()) {
            // Weapons: a switch between the single-fire and the full-auto list.
            engine::Ref<StoreUI> ref(store);
            // The switch passes true for full-auto. It captures a Ref made for this page, because
            // the handler outlives the loop.
            AddWeaponSwitch(list, "Store", [ref](bool fullAuto) {
                if (ref) ref->SwitchWeaponWindow(fullAuto);
            });
            engine::ui::GridLayoutGroup* singleGrid = Grid(list, "ListSingleFire");
            FillGrid(singleGrid, {CoinProductType::Weapon});
            engine::ui::GridLayoutGroup* fullGrid = Grid(list, "ListFullAuto");
            FillGrid(fullGrid, {CoinProductType::FullAutoWeapon});
            // Both grids take the same place on the page, so the full-auto one starts hidden and
            // the single-fire one is what the player sees first.
            fullGrid->GetGameObject()->SetActive(false);
            store->listSingleFire = singleGrid->GetGameObject();
            store->listFullAuto = fullGrid->GetGameObject();
        } else {
            engine::ui::GridLayoutGroup* grid = Grid(list, "Grid");
            // These pages have no switch above the grid, so the space left for it at the top is
            // given back to the tiles.
            RectOf(grid->GetGameObject())->SetOffsetMax({0, 0});
            FillGrid(grid, page.types);
        }
        // Stored by copy, so the set must be complete at this point; later changes to the local
        // one would not reach StoreUI.
        store->windows.push_back(set);
    }
    // Comes after the pages so that the window is a later child of the panel and is drawn over the
    // tiles.
    BuildPurchaseWindow(p, store);
    // Leaves the closing to the caller's function; the panel is not hidden here, and an empty
    // function is allowed.
    OnClick(AddButton(p, "ButtonCloseStore", "X", {1, 1}, {-30, -30}, {80, 80}),
            [onClose] {
                if (onClose) onClose();
            });
    panel->SetActive(true);  // wakes the store, which deactivates itself
    return panel;
}

}  // namespace scenes
