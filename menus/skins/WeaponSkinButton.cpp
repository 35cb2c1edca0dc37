// WeaponSkinButton: ownership look and the weapon choice it stores.
#include "menus/skins/WeaponSkinButton.h"

#include "game/startup/Properties.h"
#include "menus/skins/StoreCoinProduct.h"

// Shows one catalogue weapon and stores it as the player's choice when clicked. ApplyWeaponInfo
// must run first: it sets the id, the single-fire or full-auto kind and the ownership state that
// the other methods use. Update then keeps the frame in step with the record, so choosing another
// weapon clears this one's frame.
void WeaponSkinButton::ApplyWeaponInfo(const StoreCoinProduct& product) {
    weaponId = product.itemId;
    if (imageWeapon) imageWeapon->SetSprite(product.sprite);
    if (textWeaponName) textWeaponName->SetText(product.LocalizedItemName());
    if (imageSelectedFrame) imageSelectedFrame->SetActive(false);
    fullAuto = product.type == CoinProductType::FullAutoWeapon;
    UpdateSelectable();
}

void WeaponSkinButton::UpdateSelectable() {
    selectable = weaponId.empty() || StoreCoinProduct::IsPurchased(weaponId);
    // Looked up on first use and may stay null; `selectable` is then still what blocks the click.
    if (!canvas) canvas = GetComponent<engine::ui::CanvasGroup>();
    if (canvas) {
        canvas->SetAlpha(selectable ? 1.0f : 0.5f);
        canvas->SetInteractable(selectable);
    }
}

void WeaponSkinButton::OnClick() {
    if (!selectable || !Properties::instance) return;
    (fullAuto ? Properties::instance->selectedFullAutoWeapon
              : Properties::instance->selectedWeapon) = weaponId;
}

void WeaponSkinButton::Update() {
    if (!imageSelectedFrame || !Properties::instance) return;
    // Each kind has its own stored choice, so one single-fire and one full-auto weapon can be
    // framed together.
    const std::string& stored = fullAuto ? Properties::instance->selectedFullAutoWeapon
                                         : Properties::instance->selectedWeapon;
    bool shown = stored == weaponId;
    if (imageSelectedFrame->ActiveSelf() != shown) imageSelectedFrame->SetActive(shown);
}
