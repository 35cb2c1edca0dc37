// CoinShopButton: the tile's first set-up and its purchase entry.
#include "menus/skins/CoinShopButton.h"

#include <algorithm>
#include <string>

#include "engine/ui/RectTransform.h"
#include "menus/skins/StoreCoinProduct.h"
#include "menus/skins/StoreUI.h"

// Sets up a store tile from its catalogue product the first time it is enabled and keeps the owned
// tick current through UpdateUI. UpdateAll reaches that override on the tagged objects it finds,
// so a change in ownership can be shown on many tiles with one call. A click on an item not yet
// owned is passed to StoreUI.
void ShopElement::UpdateAll() {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(Tag))
        for (ShopElement* e : go->GetComponents<ShopElement>()) e->UpdateUI();
}

void CoinShopButton::OnEnable() {
    if (initialized) return;
    initialized = true;
    image = GetComponent<engine::ui::Image>();
    if (!itemId.empty()) {
        UpdateUI();
        if (const StoreCoinProduct* p = StoreCoinProduct::FindProduct(itemId)) {
            if (itemImage) itemImage->SetSprite(p->sprite);
            if (itemName) itemName->SetText(p->LocalizedItemName());
            if (itemPrice) itemPrice->SetText("<sprite name=Coin>" + std::to_string(p->price));
        }
    }
    if (image) {
        color = image->GetColor();
        // Decorations take the tile's red, green and blue but keep their own alpha: one at 0.3
        // stays at 0.3 on an opaque tile.
        for (auto& ref : images)
            if (engine::ui::Image* i = ref.Get()) i->SetColor(color.WithAlpha(i->GetColor().a));
    }
    // The tick is a square that fits the tile's picture, at most 300 units.
    if (purchaseCheck && itemImage) {
        engine::Vector2 size = itemImage->GetGameObject()->GetTransformAs<engine::ui::RectTransform>()
                                   ->GetRect().size();
        // A picture of 420 by 260 gives a side of 260; one of 500 by 400 gives 300.
        float side = std::min({size.y, size.x, 300.0f});
        if (auto* r = purchaseCheck->GetTransformAs<engine::ui::RectTransform>())
            r->SetSizeDelta({side, side});
    }
}

void CoinShopButton::OnClick() {
    if (!itemId.empty() && StoreCoinProduct::IsPurchased(itemId)) return;
    if (StoreUI* store = StoreUI::instance.Get()) store->OpenPurchaseWindow(itemId, true);
}

void CoinShopButton::UpdateUI() {
    if (purchaseCheck) purchaseCheck->SetActive(StoreCoinProduct::IsPurchased(itemId));
}
