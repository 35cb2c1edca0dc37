// WeaponProfileData: look-up of weapon skins by name.
#include "game/play/WeaponProfileData.h"

// Both look-ups run the same front-to-back search, each on its own static list, so the first of
// two equal names wins. The pointers returned lead into those vectors and can dangle once a list
// grows or is reassigned.
std::vector<WeaponProfileData> WeaponProfileData::weapons;
std::vector<WeaponProfileData> WeaponProfileData::fullAutoWeapons;

namespace {
const WeaponProfileData* Find(const std::vector<WeaponProfileData>& list, const std::string& name) {
    for (const WeaponProfileData& w : list)
        if (w.weaponName == name) return &w;
    return list.empty() ? nullptr : &list.front();
}
}  // namespace

const WeaponProfileData* WeaponProfileData::GetWeapon(const std::string& name) {
    return Find(weapons, name);
}

const WeaponProfileData* WeaponProfileData::GetFullAutoWeapon(const std::string& name) {
    return Find(fullAutoWeapons, name);
}
