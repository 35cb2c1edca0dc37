// The SDL2 audio backend: a device whose callback mixes the shared voices.
#include <SDL.h>

#include <cstring>

#include "engine/audio/internal/Voices.h"
#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// Feeds one SDL output from the shared voice table. Open starts the audio subsystem, opens the
// device and unpauses it; SDL then calls Callback on its own thread, which locks the table and
// mixes straight into SDL's buffer. The callback holds `this`, so the object must keep its address
// until the destructor closes the device.
class SdlAudioDevice final : public AudioDevice {
public:
    bool Open(int wantedRate) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: SDL audio is unavailable: ") + SDL_GetError());
            return false;
        }
        subsystem = true;
        SDL_AudioSpec want{}, have{};
        want.freq = wantedRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        // SDL converts format and channel count for us; only the rate may differ.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0) {
            Log::Warning(std::string("Audio: cannot open an audio device: ") + SDL_GetError());
            return false;
        }
        // Stored before playback is unpaused, because Callback reads it on the audio thread.
        rate = have.freq;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }
    ~SdlAudioDevice() override {
        if (device) SDL_CloseAudioDevice(device);  // waits for a running callback to return
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int SampleRate() const override { return rate; }

private:
    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        // MixVoices adds to what the buffer holds, so it must start as silence.
        std::memset(stream, 0, size_t(len));
        // A stereo float frame takes 8 bytes, so 8192 bytes give 1024 frames.
        int frames = len / int(sizeof(float) * 2);
        VoiceTable& table = Voices();
        std::lock_guard lock(table.mutex);
        MixVoices(table.voices, reinterpret_cast<float*>(stream), frames, self->rate);
    }

    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    int rate = 48000;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlDevice(int wantedRate) {
    auto d = std::make_unique<SdlAudioDevice>();
    // On failure the destructor releases whatever Open had already acquired.
    if (!d->Open(wantedRate)) return nullptr;
    return d;
}

}  // namespace engine::detail
