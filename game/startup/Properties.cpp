// Properties: construction of a fresh record and its helpers.
#include "game/startup/Properties.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/io/DateTime.h"
#include "game/startup/GameHooks.h"

// Holds the process-wide save record and answers questions about its colours, purchases and old
// tasks. A texture check goes from enum value to name, from name to store item id through
// GameHooks, and from that id to the purchased list. Mission calls pass through GameHooks as well,
// so the record needs no knowledge of the mission feature.
std::unique_ptr<Properties> Properties::instance;

Properties& Properties::ResetForTests() {
    instance = std::make_unique<Properties>();
    return *instance;
}

Properties::Properties() : lastMissionReset(engine::DateTime::Now().ToBinary()) {}

void Properties::SetCrosshairColor(engine::Color color) {
    crosshairColor = engine::Vector3(color.r, color.g, color.b);
}

engine::Color Properties::GetOriginalColor() const {
    return engine::Color(crosshairColor.x, crosshairColor.y, crosshairColor.z, 1.0f);
}

engine::Color Properties::GetCrosshairColor() const {
    // The stored opacity is a percentage, so 50 becomes an alpha of 0.5.
    return GetOriginalColor().WithAlpha(crosshairAlpha / 100.0f);
}

engine::Color Properties::GetOutlineColor() const {
    return engine::Color::black().WithAlpha(crosshairAlpha / 100.0f);
}

bool Properties::IsCoinProductPurchased(const std::string& itemId) const {
    return std::find(purchasedCoinProduct.begin(), purchasedCoinProduct.end(), itemId) !=
           purchasedCoinProduct.end();
}

bool Properties::PurchaseCoinProduct(const std::string& itemId) {
    std::optional<int> price = GameHooks::CoinProductPrice(itemId);
    // The price comes first, so an id the store does not know fails even if it is in the purchased
    // list.
    if (!price) return false;
    // Buying what is owned already must not take the coins a second time.
    if (IsCoinProductPurchased(itemId)) return true;
    // Having exactly the price is enough: 100 coins buy an item costing 100 and leave 0.
    if (coinCount < *price) return false;
    purchasedCoinProduct.push_back(itemId);
    coinCount -= *price;
    return true;
}

const char* EnumName(StageTexture texture) {
    // Indexed by enum value, so the order must follow StageTexture. The store lookup and
    // ParseStageTexture use the same strings.
    static constexpr const char* names[] = {"GrayTile",    "LightTile",  "DarkTile", "LightGrid",
                                            "DarkGrid",    "SolidColor", "Brick",    "Concrete",
                                            "WhiteMarble", "BlackMarble"};
    int i = int(texture);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "";
}

const char* EnumName(TargetTexture texture) {
    static constexpr const char* names[] = {"SolidColor", "ForceField", "Plasma"};
    int i = int(texture);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "";
}

std::optional<StageTexture> ParseStageTexture(std::string_view name) {
    // BlackMarble is the upper bound, so a value added after it is not parsed until this bound
    // moves.
    for (int i = 0; i <= int(StageTexture::BlackMarble); ++i)
        if (name == EnumName(StageTexture(i))) return StageTexture(i);
    return std::nullopt;
}

std::optional<TargetTexture> ParseTargetTexture(std::string_view name) {
    for (int i = 0; i <= int(TargetTexture::Plasma); ++i)
        if (name == EnumName(TargetTexture(i))) return TargetTexture(i);
    return std::nullopt;
}

bool Properties::IsStageTexturePurchased(StageTexture texture) const {
    if (int(texture) == 0) return true;
    auto id = GameHooks::FindCoinProduct("StageTexture", EnumName(texture));
    // Without an installed store, or with no item selling the texture, there is no id and the
    // texture counts as not owned.
    return id && IsCoinProductPurchased(*id);
}

bool Properties::IsTargetTexturePurchased(TargetTexture texture) const {
    if (int(texture) == 0) return true;
    auto id = GameHooks::FindCoinProduct("TargetTexture", EnumName(texture));
    return id && IsCoinProductPurchased(*id);
}

const StoredJson* Properties::GetCustomTask(const std::string& taskId) const {
    for (const StoredJson& task : customTasks) {
        // With exceptions turned off, malformed text yields a discarded value, which is not an
        // object, so the entry is skipped and the search goes on.
        auto json = nlohmann::json::parse(task.text, nullptr, false);
        if (json.is_object()) {
            auto it = json.find("taskId");
            if (it != json.end() && it->is_string() && it->get<std::string>() == taskId)
                return &task;
        }
    }
    return nullptr;
}

void Properties::ReSubAllMission() {
    GameHooks::ReSubAllMission();
}

int Properties::CheckAllMission() {
    // The reward sum is only returned; coinCount is not changed here.
    return GameHooks::CheckAllMission();
}

void Properties::NewMission() {
    lastMissionReset = engine::DateTime::Now().ToBinary();
    GameHooks::NewMission();
}
