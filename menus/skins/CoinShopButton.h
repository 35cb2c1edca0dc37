// CoinShopButton: a store tile that sells one coin item: picture, name, price, owned tick.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/skins/ShopElement.h"

class CoinShopButton : public ShopElement {
public:
    // Editor-set.
    std::vector<engine::Ref<engine::ui::Image>> images;  // decorations tinted with the tile
    std::string itemId;
    engine::Ref<engine::ui::Text> itemName, itemPrice;
    engine::Ref<engine::ui::Image> itemImage;
    engine::Ref<engine::GameObject> purchaseCheck;  // the tick shown when owned

    // Opens the purchase window for an item not owned yet; an owned tile opens nothing.
    void OnClick();
    // The tick follows ownership.
    void UpdateUI() override;

protected:
    void OnEnable() override;

private:
    bool initialized = false;
    engine::Color color;
    engine::Ref<engine::ui::Image> image;
};
