// StoreUI: tab switching, the purchase window and buying with coins.
#include "menus/skins/StoreUI.h"

#include "engine/l10n/LocalizationSettings.h"
#include "engine/l10n/Format.h"
#include "engine/ui/Button.h"
#include "game/startup/GlobalController.h"
#include "game/startup/Properties.h"
#include "menus/skins/ShopElement.h"
#include "menus/skins/StoreCoinProduct.h"
#include "menus/widgets/CanvasExtensions.h"

// Runs the coin store: one visible list per selected tab, a coin count polled from the save
// record, and a purchase window. OpenPurchaseWindow looks the item up and remembers it;
// OnPurchasePressed later buys that remembered item, refreshes the shop elements, raises a badge
// count and saves. The badge counts are the link to the skins screen, which reads them from the
// same record.
engine::Ref<StoreUI> StoreUI::instance;

void StoreTabButton::OnClick() {
    if (StoreUI* store = storeUI.Get()) store->TabSwitch(this);
}

// Follows the store's selected tab by polling; SetActive is called only on a change, not every
// frame.
void StoreTabButton::Update() {
    bool isSelected = storeUI && storeUI->SelectedTab() == this;
    if (text) text->SetColor(isSelected ? selected : notSelected);
    if (background && background->ActiveSelf() != isSelected) background->SetActive(isSelected);
}

void StoreUI::Awake() {
    instance = this;
    // The title screen activates the store when it is opened.
    GetGameObject()->SetActive(false);
}

void StoreUI::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// Set-up runs on the first activation only, so reopening the store keeps the tab chosen last.
void StoreUI::OnEnable() {
    if (initialized) return;
    initialized = true;
    canvas = GetComponent<engine::ui::CanvasGroup>();
    for (StoreTabSet& set : windows) {
        if (set.list) set.list->GetGameObject()->SetActive(set.iOS);
        if (set.tab) set.tab->GetGameObject()->SetActive(set.iOS);
    }
    // A second pass, because it relies on the active states set above: the store opens on the
    // first tab left active.
    for (StoreTabSet& set : windows)
        if (set.tab && set.tab->GetGameObject()->ActiveSelf()) {
            TabSwitch(set.tab.Get());
            break;
        }
}

// Sets the visibility of every list, so the previous one is hidden without being tracked.
void StoreUI::TabSwitch(StoreTabButton* tab) {
    for (StoreTabSet& set : windows)
        if (set.list) CanvasExtensions::SetVisible(set.list.Get(), set.tab.Get() == tab);
    selectedTab = tab;
}

// Reading the count on each fixed step means purchases need not update the label themselves.
void StoreUI::FixedUpdate() {
    if (textCoinCount && Properties::instance)
        textCoinCount->SetText(std::to_string(Properties::instance->coinCount));
}

void StoreUI::SwitchWeaponWindow(bool fullAuto) {
    if (listFullAuto) listFullAuto->SetActive(fullAuto);
    if (listSingleFire) listSingleFire->SetActive(!fullAuto);
}

void StoreUI::OpenPurchaseWindow(const std::string& itemId, bool coinProduct) {
    coinProductSelected = coinProduct;
    CanvasExtensions::SetVisible(purchaseWindow.Get(), true);
    std::string prefix = engine::LocalizationSettings::GetLocalizedString("UIText_Store",
                                                                          "PurchaseButton");
    const StoreCoinProduct* product = StoreCoinProduct::FindProduct(itemId);
    // Points into the catalogue, which must not be changed while the selection is held. Null when
    // the id is unknown, and OnPurchasePressed then does nothing.
    selectedCoinProduct = product;
    if (!product) {
        // Nothing to sell under that id: the window shows no buy button.
        if (purchaseItemButton) purchaseItemButton->SetActive(false);
        return;
    }
    if (purchaseItemName) purchaseItemName->SetText(product->LocalizedItemName());
    if (purchaseItemDescription) purchaseItemDescription->SetText(product->Description());
    if (purchaseItemImage) purchaseItemImage->SetSprite(product->sprite);
    if (purchaseItemButton) {
        // Owned items lose the button altogether, while too few coins only disable it: at a price
        // of 300, 250 coins leave it visible but not clickable, and exactly 300 enable it.
        purchaseItemButton->SetActive(!StoreCoinProduct::IsPurchased(product->itemId));
        if (auto* button = purchaseItemButton->GetComponent<engine::ui::Button>())
            button->SetInteractable(Properties::instance &&
                                    Properties::instance->coinCount >= product->price);
    }
    // The two labels share the button; coin prices need the rich one for the icon tag, so the
    // plain one is hidden.
    if (purchaseItemButtonText) purchaseItemButtonText->GetGameObject()->SetActive(false);
    if (purchaseCoinItemButtonText) {
        purchaseCoinItemButtonText->GetGameObject()->SetActive(true);
        purchaseCoinItemButtonText->SetText(
            prefix + engine::Format("<sprite name=Coin>{0}", product->price));
    }
}

void StoreUI::ClosePurchaseWindow() {
    CanvasExtensions::SetVisible(purchaseWindow.Get(), false);
}

// Works on the selection made by OpenPurchaseWindow, and stops without side effects when it was
// not a coin product or there is no record.
void StoreUI::OnPurchasePressed() {
    if (!coinProductSelected || !selectedCoinProduct || !Properties::instance) return;
    Properties& p = *Properties::instance;
    const StoreCoinProduct& product = *selectedCoinProduct;
    // Owned already: nothing is bought, so no badge is raised for it either.
    if (p.IsCoinProductPurchased(product.itemId)) return;
    // A refused purchase leaves the window open, with no badge raised and nothing saved here.
    if (!p.PurchaseCoinProduct(product.itemId)) return;
    ClosePurchaseWindow();
    ShopElement::UpdateAll();
    // Only types with a badge on the skins screen are counted; hit sounds and Misc fall to the
    // default.
    switch (product.type) {
        case CoinProductType::Weapon:
        case CoinProductType::FullAutoWeapon:
            ++p.badgeCountWeapon;
            break;
        case CoinProductType::StageTexture:
            ++p.badgeCountStage;
            break;
        case CoinProductType::TargetTexture:
            ++p.badgeCountTarget;
            break;
        default:
            break;
    }
    // Comes last so that the purchase and its badge count go into the same save.
    GlobalController::SaveData();
}
