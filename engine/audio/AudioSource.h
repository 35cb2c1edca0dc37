// AudioSource: a component that plays clips, with volume, pitch, loop, mute and a mixer group.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixerGroup;
namespace detail {
struct AudioSystem;
}

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Read every frame; changes reach playing sounds at the end of the frame.
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed, 0..3
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays `clip` when the component is enabled
    // Null: straight to the output.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Plays `clip` from the start (or from the time set by SetTime), replacing its own
    // earlier play; one-shots go on.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShotClip` once at volume × volumeScale, overlapping every other play.
    void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1.0f);

    // The clip or a one-shot is playing (not paused).
    bool IsPlaying() const;
    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    // Internal: the gain the source's sounds play at now.
    float EffectiveGain() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    friend class Audio;
    friend struct detail::AudioSystem;
    int mainVoice = 0;
    bool paused = false;
    double startTime = 0.0;  // seconds, for the next Play
};

}  // namespace engine
