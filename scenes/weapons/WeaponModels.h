// WeaponModels: the weapon skins of this build (simple meshes of boxes, a muzzle effect and a
// "Fire" animation each), and the player's body shown in third person.
#pragma once

#include <vector>

#include "game/play/WeaponProfileData.h"

class Player;

namespace scenes {

// One record per weapon item of the coin catalogue, named by its item id (the free weapon's
// id is empty), single-fire and full-auto lists.
std::vector<WeaponProfileData> SingleFireWeaponProfiles();
std::vector<WeaponProfileData> FullAutoWeaponProfiles();

// A capsule body and a head under the player, transparent; shown only in third person.
void BuildPlayerModel(Player* player);

}  // namespace scenes
