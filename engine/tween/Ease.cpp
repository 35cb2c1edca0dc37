// The easing curves (Penner's equations; back overshoot 1.70158, elastic period 0.3).
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

// Turns a normalised time into eased progress. Most families are written once in their In form,
// and Out and InOut derive the other two shapes by mirroring it; elastic and bounce are written in
// their Out form and mirrored back to In. Evaluate is the entry point: it settles both ends and
// NaN itself, so the helpers only ever see times strictly between 0 and 1 from it.
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four arcs of one parabola, each shifted to meet its neighbour at 1. As 7.5625 is 2.75 squared,
// the first reaches 1 at t = 1/2.75; the second is centred on 1.5/2.75 and gives 0.25 + 0.75 = 1
// at both of its edges.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float OutElastic(float t) {
    constexpr float c = 2.0f * kPi / 0.3f;
    // The shift of 0.075 is a quarter of the period, so the sine is -1 at t = 0 and the result is
    // 0. At t = 1 the formula gives about 1.0005, which Evaluate's early return replaces with 1.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * c) + 1.0f;
}

// Plays the In curve at half size, then its point reflection. With InQuad, 0.25 gives 0.125 and
// 0.75 gives 0.875, and both halves meet at 0.5.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    // Tends to 2^-10, about 0.001, at t = 0 rather than to 0, so the exact start also depends on
    // Evaluate.
    return std::pow(2.0f, 10.0f * (t - 1.0f));
}
float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float InBack(float t) {
    // Negative until t is about 0.63, which is the pull back before the move: t = 0.5 gives about
    // -0.088.
    return t * t * ((kBack + 1.0f) * t - kBack);
}
float InElastic(float t) {
    return 1.0f - OutElastic(1.0f - t);
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float Out(float t, float (*in)(float)) {
    return 1.0f - in(1.0f - t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(t, InSine);
        case Ease::InOutSine:
            return InOut(t, InSine);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(t, InQuad);
        case Ease::InOutQuad:
            return InOut(t, InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(t, InCubic);
        case Ease::InOutCubic:
            return InOut(t, InCubic);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(t, InQuart);
        case Ease::InOutQuart:
            return InOut(t, InQuart);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return Out(t, InQuint);
        case Ease::InOutQuint:
            return InOut(t, InQuint);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return Out(t, InExpo);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(t, InCirc);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(t, InBack);
        case Ease::InOutBack:
            return InOut(t, InBack);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    // Reached only by a value that is not one of the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace engine
