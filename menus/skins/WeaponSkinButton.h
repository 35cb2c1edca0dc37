// WeaponSkinButton: one weapon of the skins screen's grids; owned ones can be chosen.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct StoreCoinProduct;

class WeaponSkinButton : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imageWeapon;
    engine::Ref<engine::ui::Text> textWeaponName;
    engine::Ref<engine::GameObject> imageSelectedFrame;
    engine::Ref<engine::ui::CanvasGroup> canvas;
    std::string weaponId;  // empty: the weapon everyone owns
    bool selectable = false;
    bool fullAuto = false;

    void ApplyWeaponInfo(const StoreCoinProduct& product);
    void UpdateSelectable();
    void OnClick();
    bool IsSelectable() const { return selectable; }

protected:
    void Update() override;
};
