// AudioManager: the game's named sounds, played through a mixer with the volume groups
// "Master", "Music", "Weapon" and "Target".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

// Also the name of the mixer group a sound is routed to.
enum class SoundType : int { Music = 0, Weapon = 1, Target = 2 };
const char* EnumName(SoundType type);

struct Sound {
    std::string name;
    engine::AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    bool loop = false;
    SoundType soundType = SoundType::Weapon;
    // Made when the manager wakes.
    engine::Ref<engine::AudioSource> source;
};

// A persistent component: the first one becomes `instance` and survives scene loads; later
// ones destroy their object. Every static call does nothing while there is no instance.
class AudioManager : public engine::Component {
public:
    // Random pitch range of weapon shots (low, high).
    static constexpr engine::Vector2 WeaponPitchRange{0.95f, 1.05f};
    // A setting of 100 is 0 dB, 0 is -80 dB (silence).
    static constexpr float DecibelsPerStep = 0.8f;

    static engine::Ref<AudioManager> instance;

    // Editor-set, before the object is activated.
    std::shared_ptr<engine::AudioMixer> audioMixer;
    std::vector<Sound> sounds;
    // Clips that SwapSound may name (weapon shot sounds), by clip name.
    std::map<std::string, engine::AudioClipPtr> clipLibrary;

    // Plays the named sound once, overlapping earlier plays, at pitch 1 or at a random pitch
    // drawn from `pitchRange` (both ends included). Nothing plays at master volume 0; an unknown
    // name is logged.
    static void Play(const std::string& name);
    static void Play(const std::string& name, engine::Vector2 pitchRange);
    // The named sound plays `clip` (a clip of the library) from now on.
    static void SwapSound(const std::string& name, const std::string& clip);
    static void SwapSound(const std::string& name, engine::AudioClipPtr clip);
    // The hit sound chosen in the settings (Properties::hitSound); sets replay input bit 2.
    static void PlayTargetSound();
    // The full-auto hit sound (Properties::fullAutoHitSound); sets replay input bit 3.
    static void PlayFullAutoTargetSound();
    // Sets the mixer's exposed parameter to (value - 100) × 0.8 dB.
    static void ChangeVolume(const std::string& parameter, float value);
    static float VolumeToDecibels(float value);

    // The sound of that name; null when none.
    const Sound* FindSound(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    void PlaySound(const std::string& name, const engine::Vector2* pitchRange);
    Sound* FindSoundMutable(const std::string& name);
};
