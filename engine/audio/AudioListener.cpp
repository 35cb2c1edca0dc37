// The listener's global volume and pause.
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/Audio.h"
#include "engine/audio/internal/Voices.h"

namespace engine {

// The global volume and pause live in the shared AudioSystem; both setters end in Audio::Sync, so
// playing voices change without waiting for the frame's hook.
float AudioListener::Volume() {
    return detail::System().listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    // A non-finite volume leaves the old one in place; 1.5 is stored as 1.
    if (std::isfinite(volume)) detail::System().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Audio::Sync();
}

bool AudioListener::Pause() {
    return detail::System().listenerPause;
}

void AudioListener::SetPause(bool paused) {
    detail::System().listenerPause = paused;
    Audio::Sync();
}

}  // namespace engine
