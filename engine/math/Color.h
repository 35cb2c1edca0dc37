// Linear RGBA colour with float channels in 0..1 (HDR values may exceed 1).
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

// A plain colour value with channel-by-channel arithmetic and conversions to and from packed
// 32-bit integers. The operators treat alpha like the other channels and clamp nothing, so HDR and
// negative values survive until ToAbgr limits them.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: half of opaque white is half transparent. Follow with WithAlpha to keep
    // the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Approximate, as for vectors: equal when closer than 0.00001 as an RGBA vector.
    constexpr bool operator==(const Color& o) const {
        // Compares squared lengths, which saves a square root. A NaN channel makes colours
        // unequal, even to themselves.
        float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 0.00001f * 0.00001f;
    }
    static Color Lerp(Color x, Color y, float t) { return x + (y - x) * Mathf::Clamp01(t); }
    // From 0xRRGGBBAA.
    static constexpr Color FromRgba(uint32_t v) {
        // 0xFF8000FF gives r = 1, g = 128/255, about 0.502, b = 0 and a = 1.
        return {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f,
                (v & 255) / 255.0f};
    }
    // Packed 0xAABBGGRR, channels clamped to 0..255.
    uint32_t ToAbgr() const {
        // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128.
        auto c = [](float f) { return uint32_t(Mathf::Clamp01(f) * 255.0f + 0.5f); };
        // Red lands in the low byte, the reverse of FromRgba: the colour read from 0xFF8000FF
        // packs to 0xFF0080FF.
        return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
