// Audio: the output backend (SDL2 device or null), its sample rate, and test hooks.
//
// Mixing is ours: the sum of every playing voice × (source volume × mixer group gains ×
// listener volume), clamped to -1..1. The SDL2 backend pulls that mix on its device thread;
// the null backend has no device and advances playback by the game's unscaled frame time,
// so sounds still end and `IsPlaying` turns false.
#pragma once

#include <span>
#include <string>

namespace engine {

class AudioClip;

enum class AudioBackend { Null, Sdl };

class Audio {
public:
    // Opens the backend; SDL2 falls back to null (with a warning) when no device opens.
    // Returns the backend in use. Playing sounds are stopped.
    static AudioBackend Initialize(AudioBackend backend);
    static void Shutdown();
    static AudioBackend Backend();
    // Output rate in Hz (48000 for the null backend); clips are resampled to it at load.
    static int OutputSampleRate();

    // Plays started (Play and PlayOneShot) since the last reset, all clips or one clip.
    static int PlayCount();
    static int PlayCount(const AudioClip* clip);
    static int ActiveVoiceCount();

    // Pulls `frames` of stereo output into `out` (2 × frames values), as a device would,
    // advancing playback. For tests with the null backend.
    static void Render(std::span<float> out);
    // Pushes the sources' current settings to the voices (done every frame).
    static void Sync();
};

}  // namespace engine
