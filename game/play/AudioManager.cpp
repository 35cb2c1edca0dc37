// AudioManager: sound sources per named sound, volume groups and the hit sounds.
#include "game/play/AudioManager.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/results/RecordableGameState.h"
#include "game/startup/Properties.h"

// Plays named sounds, each through its own audio source on the manager's game object. Play,
// SwapSound and ChangeVolume reach the manager through the shared `instance` and return quietly
// when it is empty. Awake must run first, because it sets `instance` and creates the sources that
// PlaySound later looks up by name. The two hit-sound calls also set a replay flag and take their
// sound's name from Properties.
engine::Ref<AudioManager> AudioManager::instance;

const char* EnumName(SoundType type) {
    switch (type) {
        case SoundType::Music:
            return "Music";
        case SoundType::Weapon:
            return "Weapon";
        case SoundType::Target:
            return "Target";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

void AudioManager::Awake() {
    // A second manager leaves here before adding any source, and `instance` keeps pointing at the
    // first.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(GetGameObject());
    for (Sound& s : sounds) {
        auto* source = GetGameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = s.clip;
        source->volume = s.volume;
        source->pitch = s.pitch;
        source->loop = s.loop;
        if (audioMixer) {
            auto groups = audioMixer->FindMatchingGroups(EnumName(s.soundType));
            // The first matching group wins; with no match the source's output is left as it was.
            if (!groups.empty()) source->outputAudioMixerGroup = groups.front();
        }
        s.source = source;
    }
}

void AudioManager::OnDestroy() {
    // A duplicate destroyed from Awake also gets here, and the test stops it from clearing the
    // surviving manager's `instance`.
    if (instance.Get() == this) instance.Reset();
}

// Names match exactly, and the first of several equal names wins. The pointer refers into
// `sounds`, so it is good only until that vector is resized or reallocated.
const Sound* AudioManager::FindSound(const std::string& name) const {
    for (const Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

Sound* AudioManager::FindSoundMutable(const std::string& name) {
    return const_cast<Sound*>(FindSound(name));
}

void AudioManager::PlaySound(const std::string& name, const engine::Vector2* pitchRange) {
    // Comes before the lookup, so at master volume 0 an unknown name is not logged either. Without
    // a Properties instance the sound still plays.
    if (Properties::instance && Properties::instance->masterVolume == 0) return;
    Sound* sound = FindSoundMutable(name);
    if (!sound) {
        engine::Log::Error("sound not found : " + name);
        return;
    }
    engine::AudioSource* source = sound->source.Get();
    if (!source || !source->clip) return;
    // Set on each play because the source is reused; otherwise a random pitch from one call would
    // carry over to the next plain one.
    source->pitch = pitchRange ? engine::Random::Range(pitchRange->x, pitchRange->y) : 1.0f;
    source->PlayOneShot(source->clip);
}

void AudioManager::Play(const std::string& name) {
    if (AudioManager* m = instance.Get()) m->PlaySound(name, nullptr);
}

void AudioManager::Play(const std::string& name, engine::Vector2 pitchRange) {
    if (AudioManager* m = instance.Get()) m->PlaySound(name, &pitchRange);
}

void AudioManager::SwapSound(const std::string& name, const std::string& clip) {
    AudioManager* m = instance.Get();
    if (!m) return;
    auto it = m->clipLibrary.find(clip);
    if (it == m->clipLibrary.end()) {
        // Keep the sound's current clip rather than silencing it.
        engine::Log::Error("clip not found : " + clip);
        return;
    }
    SwapSound(name, it->second);
}

void AudioManager::SwapSound(const std::string& name, engine::AudioClipPtr clip) {
    AudioManager* m = instance.Get();
    if (!m) return;
    Sound* sound = m->FindSoundMutable(name);
    if (!sound) {
        engine::Log::Error("sound not found : " + name);
        return;
    }
    // Both copies are updated: PlaySound reads the source's clip, while the record's clip is what
    // Awake hands to a new source. The record is assigned first because the next line moves `clip`
    // away.
    sound->clip = clip;
    if (engine::AudioSource* source = sound->source.Get()) source->clip = std::move(clip);
}

void AudioManager::PlayTargetSound() {
    // Set before the settings are consulted, so the flag does not depend on whether a sound is
    // heard.
    RecordableGameState::SetBoolOnInstance(RecordableGameState::SOUND_HIT, true);
    if (Properties::instance) Play(Properties::instance->hitSound);
}

void AudioManager::PlayFullAutoTargetSound() {
    RecordableGameState::SetBoolOnInstance(RecordableGameState::SOUND_TRACK, true);
    if (Properties::instance) Play(Properties::instance->fullAutoHitSound);
}

float AudioManager::VolumeToDecibels(float value) {
    // A value of 75 gives (75 - 100) * 0.8 = -20 dB. Nothing is clamped, so a value above 100
    // gives a positive gain.
    return (value - 100.0f) * DecibelsPerStep;
}

void AudioManager::ChangeVolume(const std::string& parameter, float value) {
    AudioManager* m = instance.Get();
    if (!m || !m->audioMixer) return;
    m->audioMixer->SetFloat(parameter, VolumeToDecibels(value));
}
