// AudioSource: starting, pausing and stopping voices, and the source's gain.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/internal/Voices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

using detail::System;
using detail::Voice;
using detail::Voices;

// Starts and controls voices in the shared table. A source finds its voices by its instance id: at
// most one main voice, remembered in mainVoice, plus overlapping one-shots. Play and PlayOneShot
// fill in a voice and append it under the mutex, after which Audio::Sync refreshes its settings
// from the source's fields. Construction registers the source for Sync and Reap, and destruction
// must unregister it because the list holds raw pointers.
AudioSource::AudioSource() {
    System().sources.push_back(this);
    System().EnsureHooks();
}

AudioSource::~AudioSource() {
    auto& list = System().sources;
    std::erase(list, this);
    std::lock_guard lock(Voices().mutex);
    int id = GetInstanceID();
    std::erase_if(Voices().voices, [id](const Voice& v) { return v.owner == id; });
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0.0f;
    // A volume that is not finite counts as silence, so NaN never reaches the mix.
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    float group = outputAudioMixerGroup ? outputAudioMixerGroup->PathGain() : 1.0f;
    // Volume 0.5, a group path gain of 0.1 and listener volume 0.8 give 0.04. The product may
    // exceed 1, as groups can amplify.
    return v * group * System().listenerVolume;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip) return;
    auto& a = System();
    Voice v;
    v.id = a.nextVoiceId++;
    v.owner = GetInstanceID();
    v.clip = clip;
    // Seconds become frames: 1.5 s at 48000 Hz is frame 72000. A time beyond the clip starts at
    // its end.
    v.position = std::clamp(startTime * clip->Frequency(), 0.0, double(clip->Samples()));
    v.pitch = pitch;
    v.gain = EffectiveGain();
    v.loop = loop;
    v.paused = a.listenerPause;
    // The stored start time serves one Play; the next begins at 0 unless SetTime is called again.
    startTime = 0.0;
    paused = false;
    {
        std::lock_guard lock(Voices().mutex);
        auto& voices = Voices().voices;
        int old = mainVoice;
        // Only the previous main voice is removed, so one-shots go on. The test of `old` is needed
        // because 0 means there is none.
        std::erase_if(voices, [old](const Voice& x) { return old && x.id == old; });
        // Play also ends a source pause, so one-shots held by it resume unless the listener is
        // paused.
        for (auto& x : voices)
            if (x.owner == v.owner) x.paused = a.listenerPause;
        voices.push_back(std::move(v));
        mainVoice = voices.back().id;
    }
    a.CountPlay(clip);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("PlayOneShot was called with a null audio clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    auto& a = System();
    Voice v;
    v.id = a.nextVoiceId++;
    v.owner = GetInstanceID();
    v.oneShot = true;
    v.clip = oneShotClip;
    v.pitch = pitch;
    // Negative or non-finite scales become 0, while values above 1 are kept. The scale is stored
    // apart from the gain so that Sync can apply it to later gains.
    v.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    v.gain = EffectiveGain() * v.scale;
    // A one-shot started on a paused source waits for UnPause or the next Play.
    v.paused = paused || a.listenerPause;
    {
        std::lock_guard lock(Voices().mutex);
        Voices().voices.push_back(std::move(v));
    }
    a.CountPlay(oneShotClip);
}

void AudioSource::Stop() {
    int id = GetInstanceID();
    {
        std::lock_guard lock(Voices().mutex);
        std::erase_if(Voices().voices, [id](const Voice& v) { return v.owner == id; });
    }
    // startTime is left alone, so a time set for the next Play survives a Stop.
    mainVoice = 0;
    paused = false;
}

void AudioSource::Pause() {
    paused = true;
    int id = GetInstanceID();
    std::lock_guard lock(Voices().mutex);
    for (auto& v : Voices().voices)
        if (v.owner == id) v.paused = true;
}

void AudioSource::UnPause() {
    paused = false;
    int id = GetInstanceID();
    // While the listener is paused the voices stay held; Sync releases them once that pause ends.
    bool hold = System().listenerPause;
    std::lock_guard lock(Voices().mutex);
    for (auto& v : Voices().voices)
        if (v.owner == id) v.paused = hold;
}

bool AudioSource::IsPlaying() const {
    // Only the source's own pause counts here; voices held by the listener's pause still report as
    // playing.
    if (paused) return false;
    int id = GetInstanceID();
    std::lock_guard lock(Voices().mutex);
    for (auto& v : Voices().voices)
        if (v.owner == id && !v.finished) return true;
    return false;
}

float AudioSource::Time() const {
    std::lock_guard lock(Voices().mutex);
    // The main voice gives the position, capped at the clip's length. Without one, the result is
    // the time stored for the next Play.
    for (auto& v : Voices().voices)
        if (v.id == mainVoice && mainVoice && v.clip)
            return float(std::min(v.position, double(v.clip->Samples())) / v.clip->Frequency());
    return float(startTime);
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    seconds = std::max(0.0f, seconds);
    std::lock_guard lock(Voices().mutex);
    for (auto& v : Voices().voices)
        if (mainVoice && v.id == mainVoice && v.clip) {
            // Moves the playing clip at once: 2 s at 48000 Hz is frame 96000, or the clip's end if
            // that comes sooner.
            v.position = std::min(double(seconds) * v.clip->Frequency(), double(v.clip->Samples()));
            return;
        }
    startTime = seconds;
}

void AudioSource::OnEnable() {
    // This runs on each enable, not just the first. Play checks IsActiveAndEnabled, so the
    // component must already count as enabled here.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
