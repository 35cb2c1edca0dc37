// AudioClip: decoded sound samples (float, interleaved) with their rate and channel count.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Samples are interleaved frames of `channels` (1 or 2) values in -1..1.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int frequency,
                                                   std::vector<float> samples);
    // A RIFF WAVE file of 8-bit (unsigned) or 16-bit PCM, mono or stereo, any rate. The samples
    // are resampled to the audio output's rate. Null (and an error in the log) when the file
    // cannot be read or is not such a file.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<const AudioClip> FromWav(std::span<const uint8_t> bytes,
                                                    std::string name);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // Frames (one value per channel each).
    int Samples() const { return int(data.size() / size_t(channels)); }
    // Seconds.
    float Length() const { return frequency > 0 ? float(Samples()) / float(frequency) : 0.0f; }
    const std::vector<float>& Data() const { return data; }

    // Linear resampling to another rate, keeping the length in seconds.
    static std::vector<float> Resample(const std::vector<float>& samples, int channels,
                                       int fromRate, int toRate);

private:
    AudioClip() = default;
    std::string name;
    int channels = 1;
    int frequency = 48000;
    std::vector<float> data;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
