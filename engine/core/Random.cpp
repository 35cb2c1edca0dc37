// The shared xorshift128 generator and the draws built on it.
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// Constant-initialised, so no guard is checked on every draw. Seeded as InitState(0x1234567).
Random::State state{0x1234567u, 0x1234567u * 1812433253u + 1u,
                    (0x1234567u * 1812433253u + 1u) * 1812433253u + 1u,
                    ((0x1234567u * 1812433253u + 1u) * 1812433253u + 1u) * 1812433253u + 1u};

Random::State& St() {
    return state;
}

}  // namespace

void Random::InitState(int32_t seed) {
    auto& s = St();
    s.s0 = uint32_t(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
}

Random::State Random::GetState() {
    return St();
}
void Random::SetState(State s) {
    St() = s;
}

uint32_t Random::NextUInt() {
    auto& s = St();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::Value() {
    // 23 random bits over 2^23 - 1 steps: both 0 and 1 are reachable, each with a chance of
    // 1 in 2^23. The division is exact at both ends (a product with a rounded 1/8388607 is not).
    return float(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    float t = Value();
    // This form gives exactly min at t = 0 and exactly max at t = 1, and cannot overflow;
    // in between, rounding may step just past an end, so the result is held inside.
    float v = min * (1.0f - t) + max * t;
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        uint32_t span = uint32_t(int64_t(max) - int64_t(min));
        return int(int64_t(min) + int64_t(NextUInt() % span));
    }
    uint32_t span = uint32_t(int64_t(min) - int64_t(max));
    return int(int64_t(min) - int64_t(NextUInt() % span));
}

Vector2 Random::InsideUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

Quaternion Random::Rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
