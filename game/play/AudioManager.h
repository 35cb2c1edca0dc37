// AudioManager: the named sounds of the play scene. Sound output is not available in this build
// yet; every call is accepted and plays nothing.
#pragma once

#include <string>

#include "engine/math/Vector.h"

class AudioManager {
public:
    // Random pitch range of weapon shots (low, high).
    static constexpr engine::Vector2 WeaponPitchRange{0.95f, 1.05f};

    static void Play(const std::string& name);
    static void Play(const std::string& name, engine::Vector2 pitchRange);
    // The named sound now plays `clip`.
    static void SwapSound(const std::string& name, const std::string& clip);
    // A hit that destroyed its target.
    static void PlayTargetSound();
    // A hit that did not destroy its target.
    static void PlayFullAutoTargetSound();
};
