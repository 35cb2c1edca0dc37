// SkinRecordRepair: the per-field rules.
#include "menus/skins/SkinRecordRepair.h"

#include <algorithm>
#include <cmath>

#include "game/startup/Properties.h"
#include "menus/skins/StoreCoinProduct.h"

namespace {

// Brings the saved appearance choices back to usable values. Repair sends the fields through small
// helpers that share one Changes object; a field is written only when its value has to differ, and
// the flag raised then becomes the return value, telling the caller whether the record was
// altered. Weapons are checked against the catalogue and ownership, textures against their enum
// range and ownership, numbers for being finite and in range, and hit sounds against the given
// list.
struct Changes {
    bool any = false;
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        any = true;
    }
};

// The free weapon of that type (empty id) unless `id` names an owned weapon of it.
void RepairWeapon(Changes& c, const Properties& r, std::string& id, CoinProductType type) {
    const StoreCoinProduct* p = StoreCoinProduct::FindProduct(id);
    // The type has to match even for an owned item: an owned full-auto weapon stored as
    // selectedWeapon is replaced.
    if (p && p->type == type && (id.empty() || r.IsCoinProductPurchased(id))) return;
    for (const StoreCoinProduct* free : StoreCoinProduct::FindProductOfType({type}))
        if (free->itemId.empty()) return c.Set(id, std::string());
    // A catalogue without a free weapon of the type: the first one.
    auto all = StoreCoinProduct::FindProductOfType({type});
    // With no product of the type at all, the id is cleared.
    c.Set(id, all.empty() ? std::string() : all.front()->itemId);
}

float Component(float value, float fallback) {
    // Tested first because clamp would let NaN through. Finite values are clamped: 1.4 becomes 1
    // and -0.2 becomes 0.
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, 0.0f, 1.0f);
}

void RepairColor(Changes& c, engine::Color& color, const engine::Color& fallback) {
    engine::Color fixed(Component(color.r, fallback.r), Component(color.g, fallback.g),
                        Component(color.b, fallback.b), Component(color.a, fallback.a));
    if (!(fixed == color)) {
        color = fixed;
        c.any = true;
    }
}

void RepairAmount(Changes& c, float& value, float fallback) {
    // NaN is not <= 0, so it needs the separate finite test.
    if (!std::isfinite(value) || value <= 0) c.Set(value, fallback);
}

}  // namespace

bool SkinRecordRepair::Repair(Properties& r, const Properties& d,
                              const std::vector<std::string>& hitSounds) {
    Changes c;
    // With an empty catalogue no id would be found, and both weapon choices would be wiped.
    if (!StoreCoinProduct::products.empty()) {
        RepairWeapon(c, r, r.selectedWeapon, CoinProductType::Weapon);
        RepairWeapon(c, r, r.selectedFullAutoWeapon, CoinProductType::FullAutoWeapon);
    }
    for (StageTexture* t : {&r.stageTexture, &r.stageFloorTexture})
        if (int(*t) < 0 || int(*t) > int(StageTexture::BlackMarble) ||
            !r.IsStageTexturePurchased(*t))
            c.Set(*t, StageTexture::GrayTile);
    for (TargetTexture* t : {&r.targetTexture, &r.targetTrackTexture, &r.targetBodyTexture})
        if (int(*t) < 0 || int(*t) > int(TargetTexture::Plasma) ||
            !r.IsTargetTexturePurchased(*t))
            c.Set(*t, TargetTexture::SolidColor);
    RepairColor(c, r.stageColor, d.stageColor);
    RepairColor(c, r.stageFloorColor, d.stageFloorColor);
    RepairColor(c, r.targetColor, d.targetColor);
    RepairColor(c, r.targetTrackColor, d.targetTrackColor);
    RepairColor(c, r.targetBodyColor, d.targetBodyColor);
    // The default is tested too, since it could be 0 itself: stored 0 with default 0 gives 1.
    RepairAmount(c, r.stageTiling, d.stageTiling > 0 ? d.stageTiling : 1.0f);
    RepairAmount(c, r.stageFloorTiling, d.stageFloorTiling > 0 ? d.stageFloorTiling : 1.0f);
    RepairAmount(c, r.targetIntensity, d.targetIntensity > 0 ? d.targetIntensity : 1.0f);
    RepairAmount(c, r.targetTrackIntensity,
                 d.targetTrackIntensity > 0 ? d.targetTrackIntensity : 1.0f);
    RepairAmount(c, r.targetBodyIntensity,
                 d.targetBodyIntensity > 0 ? d.targetBodyIntensity : 1.0f);
    // Without a list no name can be judged, so both stay as they are.
    if (!hitSounds.empty()) {
        auto known = [&](const std::string& s) {
            return std::find(hitSounds.begin(), hitSounds.end(), s) != hitSounds.end();
        };
        // Tries the stored name, then the default, then the first sound in the list.
        if (!known(r.hitSound)) c.Set(r.hitSound, known(d.hitSound) ? d.hitSound : hitSounds[0]);
        if (!known(r.fullAutoHitSound))
            c.Set(r.fullAutoHitSound,
                  known(d.fullAutoHitSound) ? d.fullAutoHitSound : hitSounds[0]);
    }
    // A crosshair colour is a colour too: non-finite components would draw nothing.
    engine::Vector3& x = r.crosshairColor;
    const engine::Vector3& dx = d.crosshairColor;
    c.Set(x.x, Component(x.x, dx.x));
    c.Set(x.y, Component(x.y, dx.y));
    c.Set(x.z, Component(x.z, dx.z));
    return c.any;
}
