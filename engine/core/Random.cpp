#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

Random::State& St() {
    static Random::State s = [] {
        Random::State init{};
        uint32_t v = 0x1234567u;
        init.s0 = v;
        init.s1 = init.s0 * 1812433253u + 1u;
        init.s2 = init.s1 * 1812433253u + 1u;
        init.s3 = init.s2 * 1812433253u + 1u;
        return init;
    }();
    return s;
}

}  // namespace

void Random::InitState(int32_t seed) {
    auto& s = St();
    s.s0 = uint32_t(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
}

Random::State Random::GetState() { return St(); }
void Random::SetState(State s) { St() = s; }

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
    // 23 random bits over 2^23 - 1 steps: both 0 and 1 are reachable.
    return float(NextUInt() & 0x7FFFFFu) * (1.0f / 8388607.0f);
}

float Random::Range(float min, float max) {
    float t = Value();
    // This form gives exactly min at t = 0 and exactly max at t = 1.
    return min * (1.0f - t) + max * t;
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

Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Quaternion Random::Rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
