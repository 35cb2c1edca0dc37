// Scalar helpers with the engine's conventions (degrees for angles, half-to-even rounding).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Stateless scalar maths; SmoothDamp, which needs memory between calls, keeps it in the caller's
// `velocity`. The clamped interpolations rest on Clamp01, the wrapping and angle functions on
// Repeat, and the float-to-int conversions on SaturateToInt, so a change to one of these reaches
// all that build on it. Angle differences are in degrees, but the trigonometric functions work in
// radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not a practical tolerance; use Approximately to compare
    // computed values.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // NaN fails both comparisons and is returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) {
        // The test avoids dividing by zero when the range is empty. A descending range works too:
        // (20, 10, 15) gives -5 / -10 = 0.5.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Landing exactly on the target prevents stepping past it and swinging back and forth. A
        // negative maxDelta moves away from the target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // t wrapped into 0..length; 0 for a length that is not positive.
    static float Repeat(float t, float length) {
        // Written as a negation so that a NaN length also ends here.
        if (!(length > 0.0f)) return 0.0f;
        // floor rounds down, so negative input wraps upwards: Repeat(-30, 360) is -30 + 360 = 330.
        // The clamp catches rounding that lands just outside the range.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // One period is a rise and a fall, hence the doubled length: PingPong(5, 4) gives 4 - |5 -
        // 4| = 3.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in -180..180.
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which
        // becomes -20 below.
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    // Takes the short way round but does not wrap the result: halfway from 350 to 10 is 360, not
    // 0.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value, about 0.001 at 1000. Near zero it would
        // vanish, so the Epsilon term sets a floor.
        return std::fabs(b - a) <
               std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f) { return std::fabs(f); }
    // INT32_MIN has no positive counterpart in an int, so it gives INT32_MAX.
    static int Abs(int v) { return v >= 0 ? v : (v == INT32_MIN ? INT32_MAX : -v); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    // Radians.
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Tan(float r) { return std::tan(r); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // v & (v - 1) clears the lowest set bit: 8 & 7 is 0, but 6 & 5 leaves 4. Zero would pass that
    // test, hence v > 0.
    static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // Moves `current` towards `target` like a critically damped spring taking about
    // `smoothTime` seconds; `velocity` carries the motion between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame does not
        // make the motion blow up.
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float maxChange = maxSpeed * smoothTime;
        // Limiting the distance limits the speed. The target is then moved to match, while `goal`
        // keeps the real one for the overshoot test.
        float change = Clamp(current - target, -maxChange, maxChange);
        float goal = target;
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float out = target + (change + temp) * decay;
        // No overshoot past the goal.
        if ((goal - current > 0.0f) == (out > goal)) {
            out = goal;
            // Without this the leftover speed would carry the next call past the goal.
            velocity = 0.0f;
        }
        return out;
    }

    // Round to nearest, halves to the even neighbour.
    static double RoundHalfEven(double v) { return std::nearbyint(v); }  // default FE_TONEAREST
    // 2.5 gives 2 and 3.5 gives 4.
    static float Round(float v) { return float(RoundHalfEven(v)); }
    // Conversions saturate: NaN gives 0, values past the int range give its ends.
    static int SaturateToInt(double v) {
        // The order matters: NaN fails both range tests, and casting it or an out-of-range value
        // to int is undefined.
        if (std::isnan(v)) return 0;
        if (v >= 2147483647.0) return std::numeric_limits<int>::max();
        if (v <= -2147483648.0) return std::numeric_limits<int>::min();
        return int(v);
    }
    static int RoundToInt(float v) { return SaturateToInt(RoundHalfEven(v)); }
    static int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
    static int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The curve 3t² - 2t³ is flat at both ends: t = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
};

}  // namespace engine
