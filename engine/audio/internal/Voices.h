// Internals of the audio module: playing voices, the mixing routine, and output devices.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace engine::detail {

// One clip playing. Only `position` and `finished` change on the mixing side; the rest is set
// by the main thread under the voices' mutex.
struct Voice {
    int id = 0;
    int owner = 0;  // the AudioSource's instance id
    bool oneShot = false;
    AudioClipPtr clip;
    double position = 0.0;  // frames of the clip
    float pitch = 1.0f;
    float gain = 1.0f;
    float scale = 1.0f;  // a one-shot's volume scale
    bool loop = false;
    bool paused = false;
    bool finished = false;
};

// Adds every voice into `out` (interleaved stereo, `frames` frames at `outputRate`), advances
// the voices, and clamps the sum to -1..1. `out` is not cleared first.
void MixVoices(std::vector<Voice>& voices, float* out, int frames, int outputRate);
// Advances the voices by `seconds` of playback without producing sound.
void AdvanceVoices(std::vector<Voice>& voices, double seconds);

// A sound output that pulls mixed samples on its own thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int SampleRate() const = 0;
};

// The voices shared with the device thread.
struct VoiceTable {
    std::mutex mutex;
    std::vector<Voice> voices;
};
VoiceTable& Voices();

std::unique_ptr<AudioDevice> OpenSdlDevice(int wantedRate);

// Main-thread state of the audio module.
struct AudioSystem {
    AudioSystem();
    ~AudioSystem();
    AudioBackend backend = AudioBackend::Null;
    std::unique_ptr<AudioDevice> device;
    int rate = 48000;
    std::vector<AudioSource*> sources;
    int nextVoiceId = 1;
    int plays = 0;
    std::vector<std::pair<std::weak_ptr<const AudioClip>, int>> clipPlays;
    float listenerVolume = 1.0f;
    bool listenerPause = false;
    bool hooks = false;
    bool listening = false;

    void EnsureHooks();
    void CountPlay(const AudioClipPtr& clip);
    // Drops finished voices; the caller holds the voices' mutex.
    void Reap();
    void ResetState();
};
AudioSystem& System();

}  // namespace engine::detail
