// WAV decoding and resampling for audio clips.
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/IoError.h"

namespace engine {
namespace {

// Turns WAV bytes into clips of float samples. LoadWav reads the file and passes its bytes to
// FromWav, which walks the chunks, checks the format, converts the samples, resamples them if
// needed and ends in Create. Errors in the file are logged and give null, whereas Create rejects
// bad arguments without a log entry. The output rate is read at load time, so choose the audio
// backend before loading clips; a later change of rate does not convert existing ones.
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

std::shared_ptr<const AudioClip> Fail(const std::string& name, const char* why) {
    Log::Error("AudioClip: cannot read WAV '" + name + "': " + why);
    return nullptr;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                                   std::vector<float> samples) {
    // This must come before the trimming below, which divides by the channel count.
    if (channels < 1 || channels > 2 || frequency <= 0) return nullptr;
    samples.resize(samples.size() - samples.size() % size_t(channels));  // whole frames only
    // The constructor is private, so std::make_shared could not call it.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = frequency;
    clip->data = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = Files::ReadAllBytes(path);
    } catch (const std::exception& e) {
        Log::Error(std::string("AudioClip: cannot open '") + path + "': " + e.what());
        return nullptr;
    }
    // Without a slash the search gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    // "sounds/hit.wav" becomes "hit".
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return FromWav(bytes, name);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::span<const uint8_t> b, std::string name) {
    // The size test comes first, so the comparisons stay within the 12 header bytes.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return Fail(name, "not a RIFF WAVE file");
    // The zeros double as "not seen": if no format chunk precedes the data, format stays 0 and the
    // file is refused as not PCM.
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        size_t size = U32(chunk + 4);
        size_t body = pos + 8;
        // The loop condition guarantees a full 8-byte chunk header, so this subtraction cannot
        // wrap.
        size_t avail = b.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at body byte 16, so both the declared and the present size
            // must reach that far.
            if (size < 16 || avail < 16) return Fail(name, "short format chunk");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE names its real format in the sub-format GUID's first bytes.
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = U16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b.data() + body;
            dataSize = std::min(size, avail);  // a truncated file keeps what it has
            break;
        }
        // A chunk that claims more than is left ends the walk; the checks below judge what was
        // found so far.
        if (size > avail) break;
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (format != 1) return Fail(name, "not PCM");
    if (channels != 1 && channels != 2) return Fail(name, "only mono and stereo are supported");
    if (bits != 8 && bits != 16) return Fail(name, "only 8- and 16-bit samples are supported");
    // The upper limit also makes the casts of rate to int below fit.
    if (rate == 0 || rate > 384000) return Fail(name, "bad sample rate");
    if (!data) return Fail(name, "no data chunk");

    size_t bytesPerSample = size_t(bits / 8);
    size_t count = dataSize / bytesPerSample;
    // Drops an incomplete last frame: 7 bytes of 16-bit stereo hold 3 whole samples, of which 2
    // are kept.
    count -= count % size_t(channels);
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = data + i * bytesPerSample;
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
        // 16-bit samples are signed, so -32768 becomes -1.
        samples[i] =
            bits == 8 ? (float(s[0]) - 128.0f) / 128.0f : float(int16_t(U16(s))) / 32768.0f;
    }
    int outRate = Audio::OutputSampleRate();
    if (int(rate) != outRate) samples = Resample(samples, channels, int(rate), outRate);
    return Create(std::move(name), channels, int(rate) == outRate ? int(rate) : outRate,
                  std::move(samples));
}

std::vector<float> AudioClip::Resample(const std::vector<float>& in, int channels, int fromRate,
                                       int toRate) {
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0 || in.empty()) return in;
    size_t frames = in.size() / size_t(channels);
    // Three frames going from 24000 to 48000 Hz become six, with a step of 0.5 source frames.
    size_t outFrames = size_t(std::llround(double(frames) * toRate / fromRate));
    std::vector<float> out(outFrames * size_t(channels));
    double step = double(fromRate) / toRate;
    for (size_t f = 0; f < outFrames; ++f) {
        double src = double(f) * step;
        size_t i = size_t(src);
        double frac = src - double(i);
        // The last frame has no successor and is blended with itself. In the three-frame example,
        // output frame 5 reads position 2.5, where i and j are both 2.
        size_t j = std::min(i + 1, frames - 1);
        i = std::min(i, frames - 1);
        for (int c = 0; c < channels; ++c) {
            float a = in[i * channels + c], b = in[j * channels + c];
            out[f * channels + c] = float(a + (b - a) * frac);
        }
    }
    return out;
}

}  // namespace engine
