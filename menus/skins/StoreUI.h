// StoreUI: the coin store: tabs of item lists, the coin count and the purchase window.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StoreUI;
struct StoreCoinProduct;

// A tab of the store: its colours follow whether it is the selected one.
class StoreTabButton : public engine::Component {
public:
    engine::Color notSelected, selected;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::GameObject> background;
    engine::Ref<StoreUI> storeUI;

    void OnClick();

protected:
    void Update() override;
};

class StoreUI : public engine::Component {
public:
    struct StoreTabSet {
        engine::Ref<engine::ui::CanvasGroup> list;
        engine::Ref<StoreTabButton> tab;
        bool android = false;  // read nowhere
        bool iOS = false;      // the tab and its list are shown
    };

    static engine::Ref<StoreUI> instance;

    // Editor-set.
    std::vector<StoreTabSet> windows;
    engine::Ref<engine::ui::CanvasGroup> purchaseWindow;
    engine::Ref<engine::ui::Text> purchaseItemName, purchaseItemDescription, textCoinCount;
    engine::Ref<engine::ui::Image> purchaseItemImage;
    engine::Ref<engine::GameObject> purchaseItemButton;  // the buy button's object
    engine::Ref<engine::ui::Text> purchaseItemButtonText;      // plain label
    engine::Ref<engine::ui::Text> purchaseCoinItemButtonText;  // rich label with the coin icon
    engine::Ref<engine::GameObject> listSingleFire, listFullAuto;

    void TabSwitch(StoreTabButton* tab);
    StoreTabButton* SelectedTab() const { return selectedTab.Get(); }
    void SwitchWeaponWindow(bool fullAuto);
    void OpenPurchaseWindow(const std::string& itemId, bool coinProduct);
    void ClosePurchaseWindow();
    void OnPurchasePressed();
    const StoreCoinProduct* SelectedCoinProduct() const { return selectedCoinProduct; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    bool initialized = false;
    engine::Ref<engine::ui::CanvasGroup> canvas;
    engine::Ref<StoreTabButton> selectedTab;
    const StoreCoinProduct* selectedCoinProduct = nullptr;
    bool coinProductSelected = false;
};
