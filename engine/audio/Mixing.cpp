// The mixing routine shared by every backend: voices summed with their gains, then clamped.
#include <algorithm>
#include <cmath>

#include "engine/audio/internal/Voices.h"

namespace engine::detail {

namespace {
// Resamples each playing voice to the output rate by linear interpolation, adds it to a stereo
// buffer with its gain, and clamps the sum once at the end. Step gives the clip frames passed per
// output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves 0.5. MixVoices and
// AdvanceVoices both move a voice's position and finish it, so running both over the same span
// would advance it twice.
float Step(const Voice& v, int outputRate) {
    float pitch = std::isfinite(v.pitch) ? std::clamp(v.pitch, 0.0f, 3.0f) : 0.0f;
    return pitch * float(v.clip->Frequency()) / float(outputRate);
}
}  // namespace

void MixVoices(std::vector<Voice>& voices, float* out, int frames, int outputRate) {
    for (Voice& v : voices) {
        if (v.paused || v.finished || !v.clip) continue;
        const long n = v.clip->Samples();
        if (n <= 0) {
            v.finished = true;
            continue;
        }
        const float* d = v.clip->Data().data();
        const int ch = v.clip->Channels();
        const double step = Step(v, outputRate);
        if (step <= 0.0) continue;  // pitch 0 holds the sound where it is
        const float gain = std::isfinite(v.gain) ? v.gain : 0.0f;
        double pos = v.position;
        for (int f = 0; f < frames; ++f) {
            if (pos >= double(n)) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // The remainder is kept so a loop does not drift: with 100 frames, position 100.5
                // goes on at 0.5.
                pos = std::fmod(pos, double(n));
            }
            long i = long(pos);
            float frac = float(pos - double(i));
            // The last frame of a loop blends toward frame 0; without looping it blends with
            // itself, so no read passes the end.
            long j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
            float l0 = d[i * ch], l1 = d[j * ch];
            float r0 = ch == 2 ? d[i * ch + 1] : l0, r1 = ch == 2 ? d[j * ch + 1] : l1;
            out[2 * f] += gain * (l0 + (l1 - l0) * frac);
            out[2 * f + 1] += gain * (r0 + (r1 - r0) * frac);
            pos += step;
        }
        if (!v.loop && pos >= double(n)) v.finished = true;
        v.position = pos;
    }
    for (int k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

void AdvanceVoices(std::vector<Voice>& voices, double seconds) {
    for (Voice& v : voices) {
        if (v.paused || v.finished || !v.clip) continue;
        const double n = double(v.clip->Samples());
        float pitch = std::isfinite(v.pitch) ? std::clamp(v.pitch, 0.0f, 3.0f) : 0.0f;
        v.position += seconds * double(v.clip->Frequency()) * double(pitch);
        if (v.position >= n) {
            if (v.loop && n > 0)
                v.position = std::fmod(v.position, n);
            else
                v.finished = true;
        }
    }
}

}  // namespace engine::detail
