// SkinRecordRepair: brings the skin part of a loaded save record back to values the game can
// show: ids naming nothing, textures not owned, colours and amounts out of range.
#pragma once

#include <string>
#include <vector>

class Properties;

class SkinRecordRepair {
public:
    // Weapon ids that name no weapon of the catalogue (or one not owned) become the free
    // weapon's; a texture out of range or not owned becomes texture 0; colour components that are
    // not finite take the default's, others are clamped to 0..1; a tiling or intensity that is
    // not finite or not above 0 takes the default's; a hit sound not in `hitSounds` (when given)
    // takes the default's. Every other field is left as it is. True when something changed.
    static bool Repair(Properties& record, const Properties& defaults,
                       const std::vector<std::string>& hitSounds = {});
};
