// The audio module's state: backend choice, per-frame hooks, play counts and the mix pull.
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/Voices.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

// Keeps the audio state and moves sounds through a frame. Sources append voices to one table
// guarded by its mutex; a LateUpdate hook copies source settings into those voices. An Events hook
// removes finished voices and, without a device, also advances playback by the elapsed time.
// Initialize and ResetState empty the table, while sources stay registered, so a source may
// briefly hold the id of a voice that is gone until Reap clears it.
VoiceTable& Voices() {
    static VoiceTable table;
    return table;
}

AudioSystem::AudioSystem() {
    Voices();  // made first, so it outlives a device whose thread still reads it
}

AudioSystem::~AudioSystem() {
    // Runs before the members are destroyed, so the device goes while the rest of this state still
    // exists.
    device.reset();
}

AudioSystem& System() {
    static AudioSystem s;
    // The flag registers the listener once, however often System() is called.
    if (!s.listening) {
        s.listening = true;
        Runtime::AddResetListener([] { System().ResetState(); });
    }
    return s;
}

void AudioSystem::EnsureHooks() {
    if (hooks) return;
    hooks = true;
    // Start of the frame: the null backend plays the time that passed; ended sounds go.
    Frame::AddHook(FramePhase::Events, [] {
        AudioSystem& a = System();
        std::lock_guard lock(Voices().mutex);
        // With a device, playback is advanced by the device's pull, so advancing here too would
        // count the time twice.
        if (!a.device && !a.listenerPause)
            AdvanceVoices(Voices().voices, Time::UnscaledDeltaTime());
        // Reap takes no lock itself; it relies on the one held here.
        a.Reap();
    });
    // After the frame's scripts: their changes to volumes, pitches and groups reach the mix.
    Frame::AddHook(
        FramePhase::LateUpdate, [] { Audio::Sync(); }, 1000);
}

void AudioSystem::CountPlay(const AudioClipPtr& clip) {
    ++plays;
    for (auto& [w, n] : clipPlays)
        if (w.lock() == clip) {
            ++n;
            return;
        }
    // The list holds weak references, so counting a clip does not keep it loaded.
    clipPlays.emplace_back(clip, 1);
}

void AudioSystem::Reap() {
    auto& v = Voices().voices;
    std::erase_if(v, [](const Voice& x) { return x.finished; });
    // Sources know their main voice only by id, and 0 means none. An id no longer in the table is
    // reset here.
    for (AudioSource* s : sources)
        if (s->mainVoice &&
            std::none_of(v.begin(), v.end(), [&](const Voice& x) { return x.id == s->mainVoice; }))
            s->mainVoice = 0;
}

void AudioSystem::ResetState() {
    {
        std::lock_guard lock(Voices().mutex);
        Voices().voices.clear();
    }
    plays = 0;
    clipPlays.clear();
    listenerVolume = 1.0f;
    listenerPause = false;
    hooks = false;  // Runtime::Reset removed them; the next source installs them again
}

}  // namespace detail

AudioBackend Audio::Initialize(AudioBackend backend) {
    auto& a = detail::System();
    {
        // The lock ends with this block, so the device is destroyed with the mutex free for its
        // thread.
        std::lock_guard lock(detail::Voices().mutex);
        detail::Voices().voices.clear();
    }
    a.device.reset();
    // The null values are set before opening is tried, so a failed open leaves a consistent silent
    // backend.
    a.backend = AudioBackend::Null;
    a.rate = 48000;
    if (backend == AudioBackend::Sdl) {
        a.device = detail::OpenSdlDevice(48000);
        if (a.device) {
            a.backend = AudioBackend::Sdl;
            // The device may run at a rate other than the requested one; clips loaded from now on
            // are resampled to this value.
            a.rate = a.device->SampleRate();
        } else {
            Log::Warning("Audio: no audio device; sound is off");
        }
    }
    a.EnsureHooks();
    return a.backend;
}

void Audio::Shutdown() {
    Initialize(AudioBackend::Null);
}
AudioBackend Audio::Backend() {
    return detail::System().backend;
}
int Audio::OutputSampleRate() {
    return detail::System().rate;
}
int Audio::PlayCount() {
    return detail::System().plays;
}

int Audio::PlayCount(const AudioClip* clip) {
    for (auto& [w, n] : detail::System().clipPlays)
        if (auto c = w.lock(); c.get() == clip) return n;
    return 0;
}

int Audio::ActiveVoiceCount() {
    std::lock_guard lock(detail::Voices().mutex);
    int n = 0;
    // Finished voices stay in the table until the next Reap, so they are skipped. Paused ones
    // count.
    for (auto& v : detail::Voices().voices) n += v.finished ? 0 : 1;
    return n;
}

void Audio::Sync() {
    auto& a = detail::System();
    struct Settings {
        int owner;
        float gain, pitch;
        bool loop, paused;
    };
    std::vector<Settings> settings;
    settings.reserve(a.sources.size());
    // Gains are worked out before the lock is taken, which keeps the mutex held only for the
    // copying.
    for (AudioSource* s : a.sources)
        settings.push_back({s->GetInstanceID(), s->EffectiveGain(), s->pitch, s->loop,
                            s->paused || a.listenerPause});
    std::lock_guard lock(detail::Voices().mutex);
    for (auto& v : detail::Voices().voices)
        for (auto& st : settings)
            if (st.owner == v.owner) {
                // The scale is applied again on each sync: a source gain of 0.5 and a one-shot
                // scale of 0.8 give 0.4.
                v.gain = st.gain * v.scale;
                v.pitch = st.pitch;
                // A one-shot keeps its own loop setting, so looping the source does not repeat it.
                if (!v.oneShot) v.loop = st.loop;
                v.paused = st.paused;
                break;
            }
}

void Audio::Render(std::span<float> out) {
    // Sync takes the same mutex, so it runs before the lock below.
    Sync();
    auto& a = detail::System();
    // Clearing first makes a paused listener produce silence instead of old buffer contents.
    std::fill(out.begin(), out.end(), 0.0f);
    std::lock_guard lock(detail::Voices().mutex);
    if (!a.listenerPause)
        detail::MixVoices(detail::Voices().voices, out.data(), int(out.size() / 2), a.rate);
}

}  // namespace engine
