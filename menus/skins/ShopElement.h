// ShopElement: base of every store tile; tiles carry the tag "ShopButton" so that they can all
// be refreshed at once.
#pragma once

#include "engine/core/Component.h"

class ShopElement : public engine::Component {
public:
    static constexpr const char* Tag = "ShopButton";

    virtual void UpdateUI() {}

    // UpdateUI on the ShopElement of every object tagged "ShopButton".
    static void UpdateAll();

protected:
    bool WantsUpdates() const override { return false; }
};
