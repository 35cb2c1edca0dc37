// CoinCatalogue: the coin store's editor data ("store/CoinProducts.json") with its pictures,
// handed over to the store at start-up.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "menus/skins/StoreCoinProduct.h"

namespace scenes {

// The catalogue under the assets folder; empty (logged) when it cannot be read. Items of an
// unknown type are skipped.
std::vector<StoreCoinProduct> LoadCoinCatalogue();
std::vector<StoreCoinProduct> CoinCatalogueFromJson(const std::string& text);

// Start-up step: the catalogue becomes StoreCoinProduct::products, the store's hooks are
// installed, the coin icon is registered for texts, and the loaded save record's skin fields
// are repaired (saved when something changed).
void HandOverCoinProducts();

// The picture named in the catalogue ("weapon:Pistol", "stage:Brick", ...); a plain tile for
// names it does not know.
engine::ui::SpritePtr CatalogueSprite(const std::string& name);

}  // namespace scenes
