// StoreCoinProduct: one item of the coin store's catalogue, and look-ups over the catalogue.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

enum class CoinProductType : int {
    Weapon = 0,
    HitSound = 1,
    StageTexture = 2,
    TargetTexture = 3,
    Misc = 4,
    FullAutoWeapon = 5,
};

// The type's name as the catalogue spells it ("Weapon", "StageTexture", ...); nothing for an
// unknown name.
std::optional<CoinProductType> ParseCoinProductType(const std::string& name);
const char* CoinProductTypeName(CoinProductType type);

struct StoreCoinProduct {
    std::string itemName;  // shown when not `localized`
    std::string itemId;    // identity in the save record's purchases; empty: everyone owns it
    bool localized = false;
    // Texture items: [0] the texture's enum name, [1] the title shown in the skins selectors.
    std::vector<std::string> subMetaData;
    engine::ui::SpritePtr sprite;
    int price = 0;  // coins
    CoinProductType type = CoinProductType::Misc;
    std::string descriptionId;  // entry in "GameText_ItemName"

    // The whole catalogue in asset order, handed over at start-up.
    static std::vector<StoreCoinProduct> products;

    // The first product with that id; null when none has it.
    static const StoreCoinProduct* FindProduct(const std::string& itemId);
    // Every product whose type is one of `types`, in catalogue order.
    static std::vector<const StoreCoinProduct*> FindProductOfType(
        const std::vector<CoinProductType>& types);
    // True for an empty id; otherwise whether the save record holds the purchase.
    static bool IsPurchased(const std::string& itemId);

    // Installs the store's answers to the game core (prices, texture items) over `products`.
    static void InstallHooks();

    // `itemId`, or the first sub-metadata entry when the id is empty.
    std::string TableEntryName() const;
    std::string LocalizedItemName() const;
    std::string Description() const;
};
