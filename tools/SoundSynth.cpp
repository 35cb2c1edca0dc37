// sound_synth: writes the game's short synthesised sounds as 16-bit mono WAV files.
//   sound_synth <output folder>
// The sounds are deterministic (fixed noise seed), so running it again gives the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;  // Hz; enough for clicks and beeps, and keeps the files small
constexpr double kPi = 3.14159265358979323846;

// Small linear congruential generator: the same noise on every machine.
struct Noise {
    uint32_t state = 0x1234567u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

bool WriteWav(const std::string& path, const std::vector<double>& samples) {
    std::vector<uint8_t> b;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    PutLe(b, 36 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);  // PCM
    PutLe(b, 1, 2);  // mono
    PutLe(b, kRate, 4);
    PutLe(b, kRate * 2, 4);
    PutLe(b, 2, 2);
    PutLe(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLe(b, dataBytes, 4);
    for (double s : samples) {
        double c = std::fmax(-1.0, std::fmin(1.0, s));
        PutLe(b, uint32_t(uint16_t(int16_t(std::lround(c * 32767.0)))), 2);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

// `seconds` of samples from `at(t)`, with 2 ms fades at both ends so nothing clicks.
std::vector<double> Render(double seconds, const std::function<double(double)>& at) {
    const int n = int(seconds * kRate);
    const double fade = 0.002 * kRate;
    std::vector<double> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double edge = std::fmin(1.0, std::fmin(i / fade, (n - 1 - i) / fade));
        out[size_t(i)] = at(double(i) / kRate) * edge;
    }
    return out;
}

// Weapon shot: a noise burst with a fast decay over a low thump.
std::vector<double> ShotClick() {
    Noise noise;
    return Render(0.09, [&](double t) {
        double env = std::exp(-t * 60.0);
        return 0.7 * env * noise.Next() + 0.5 * std::exp(-t * 35.0) * std::sin(2 * kPi * 110 * t);
    });
}

// Hit that does not destroy: a short high tick.
std::vector<double> HitTick() {
    return Render(
        0.05, [](double t) { return 0.6 * std::exp(-t * 90.0) * std::sin(2 * kPi * 2400 * t); });
}

// Kill: a pop whose pitch falls from 900 to 300 Hz.
std::vector<double> KillPop() {
    double phase = 0;
    return Render(0.12, [&](double t) {
        double f = 300 + 600 * std::exp(-t * 30.0);
        phase += 2 * kPi * f / kRate;
        return 0.7 * std::exp(-t * 25.0) * std::sin(phase);
    });
}

// Countdown: a plain 880 Hz beep.
std::vector<double> CountdownBeep() {
    return Render(0.15, [](double t) { return 0.45 * std::sin(2 * kPi * 880 * t); });
}

// Hit sounds sold in the store.
// Bell: two inharmonic partials ringing out.
std::vector<double> HitBell() {
    return Render(0.45, [](double t) {
        double env = std::exp(-t * 9.0);
        return 0.4 * env * (std::sin(2 * kPi * 1318 * t) + 0.5 * std::sin(2 * kPi * 3290 * t));
    });
}

// Pop: a short low bubble whose pitch rises.
std::vector<double> HitPop() {
    double phase = 0;
    return Render(0.08, [&](double t) {
        double f = 250 + 900 * (1 - std::exp(-t * 60.0));
        phase += 2 * kPi * f / kRate;
        return 0.7 * std::exp(-t * 40.0) * std::sin(phase);
    });
}

// Clack: a filtered noise click, like two blocks of wood.
std::vector<double> HitClack() {
    Noise noise;
    double low = 0;
    return Render(0.06, [&](double t) {
        low += 0.35 * (noise.Next() - low);
        return 0.8 * std::exp(-t * 120.0) * low + 0.4 * std::exp(-t * 80.0) * std::sin(2 * kPi * 700 * t);
    });
}

// Chime: a major third, soft attack.
std::vector<double> HitChime() {
    return Render(0.35, [](double t) {
        double env = (1 - std::exp(-t * 200.0)) * std::exp(-t * 10.0);
        return 0.35 * env * (std::sin(2 * kPi * 1760 * t) + std::sin(2 * kPi * 2217 * t));
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_synth <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Item {
        const char* file;
        std::vector<double> samples;
    } items[] = {{"shot_click.wav", ShotClick()},
                 {"hit_tick.wav", HitTick()},
                 {"kill_pop.wav", KillPop()},
                 {"countdown_beep.wav", CountdownBeep()},
                 {"hit_bell.wav", HitBell()},
                 {"hit_pop.wav", HitPop()},
                 {"hit_clack.wav", HitClack()},
                 {"hit_chime.wav", HitChime()}};
    for (const Item& item : items) {
        std::string path = dir + "/" + item.file;
        if (!WriteWav(path, item.samples)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s (%zu samples)\n", path.c_str(), item.samples.size());
    }
    return 0;
}
