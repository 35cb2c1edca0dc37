// StoreCoinProduct: catalogue look-ups and the hooks the save record asks through.
#include "menus/skins/StoreCoinProduct.h"

#include <algorithm>
#include <array>

#include "engine/l10n/LocalizationSettings.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"

// Answers questions about the coin catalogue by scanning the static `products` vector in order, so
// the first match wins. Ownership is not kept here but asked of the save record. InstallHooks
// hands the same look-ups to the game core as callbacks, so the core can ask for prices and
// texture items through GameHooks.
std::vector<StoreCoinProduct> StoreCoinProduct::products;

namespace {
// Order must follow the CoinProductType values, because the position is cast to the enum:
// "StageTexture" sits at 2, which is CoinProductType::StageTexture.
constexpr std::array<const char*, 6> kTypeNames = {"Weapon",        "HitSound", "StageTexture",
                                                   "TargetTexture", "Misc",     "FullAutoWeapon"};
}  // namespace

std::optional<CoinProductType> ParseCoinProductType(const std::string& name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return CoinProductType(int(i));
    return std::nullopt;
}

const char* CoinProductTypeName(CoinProductType type) {
    int i = int(type);
    return i >= 0 && i < int(kTypeNames.size()) ? kTypeNames[size_t(i)] : "";
}

// The result points into `products`, so adding or removing catalogue entries can leave it
// dangling; StoreUI keeps such a pointer between calls.
const StoreCoinProduct* StoreCoinProduct::FindProduct(const std::string& itemId) {
    for (const StoreCoinProduct& p : products)
        if (p.itemId == itemId) return &p;
    return nullptr;
}

std::vector<const StoreCoinProduct*> StoreCoinProduct::FindProductOfType(
    const std::vector<CoinProductType>& types) {
    std::vector<const StoreCoinProduct*> out;
    for (const StoreCoinProduct& p : products)
        if (std::find(types.begin(), types.end(), p.type) != types.end()) out.push_back(&p);
    return out;
}

// Without a save record, an item that has an id counts as not owned.
bool StoreCoinProduct::IsPurchased(const std::string& itemId) {
    if (itemId.empty()) return true;
    return Properties::instance && Properties::instance->IsCoinProductPurchased(itemId);
}

// The callbacks capture nothing and read `products` when called, so they can be installed before
// the catalogue is filled.
void StoreCoinProduct::InstallHooks() {
    GameHooks& hooks = GameHooks::Get();
    hooks.coinProductPrice = [](const std::string& itemId) -> std::optional<int> {
        // Items everyone owns have no id and cannot be bought.
        if (itemId.empty()) return std::nullopt;
        const StoreCoinProduct* p = FindProduct(itemId);
        return p ? std::optional<int>(p->price) : std::nullopt;
    };
    hooks.findCoinProduct = [](const std::string& type,
                               const std::string& name) -> std::optional<std::string> {
        std::optional<CoinProductType> t = ParseCoinProductType(type);
        if (!t) return std::nullopt;
        // Matches the enum name in the first metadata entry. A found item that everyone owns
        // yields an empty string, which differs from nullopt for no item.
        for (const StoreCoinProduct& p : products)
            if (p.type == *t && !p.subMetaData.empty() && p.subMetaData[0] == name)
                return p.itemId;
        return std::nullopt;
    };
}

// Free items have no id to look up, so their first metadata entry serves as the key.
std::string StoreCoinProduct::TableEntryName() const {
    if (!itemId.empty()) return itemId;
    return subMetaData.empty() ? std::string() : subMetaData[0];
}

std::string StoreCoinProduct::LocalizedItemName() const {
    if (!localized) return itemName;
    return engine::LocalizationSettings::GetLocalizedString("GameText_ItemName", TableEntryName());
}

std::string StoreCoinProduct::Description() const {
    return engine::LocalizationSettings::GetLocalizedString("GameText_ItemName", descriptionId);
}
