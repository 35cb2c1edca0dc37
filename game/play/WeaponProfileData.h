// WeaponProfileData: the weapon skins (single-shot and full-auto) a run can use.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

struct WeaponProfileData {
    std::string weaponName;  // as stored in Properties.selectedWeapon / selectedFullAutoWeapon
    engine::Prefab weaponTemplate;
    std::string weaponSound;         // clip name of its shot
    engine::Vector3 lightDirection;  // Euler angles of the weapon light, degrees

    // Handed over at start-up.
    static std::vector<WeaponProfileData> weapons;
    static std::vector<WeaponProfileData> fullAutoWeapons;

    // The record of that name, else the first of the list; null when the list is empty.
    static const WeaponProfileData* GetWeapon(const std::string& name);
    static const WeaponProfileData* GetFullAutoWeapon(const std::string& name);
};
