// Quaternion construction (Euler z-x-y, axis-angle, look), read-back and interpolation.
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Builds unit rotations from angles, an axis or directions, reads them back as degrees, and blends
// between two of them. Results are brought back to unit length where the formula alone does not
// ensure it, and the angles read back pass through Wrap360. LookRotation falls back to
// FromToRotation, which can go on to AngleAxis, while RotateTowards turns the result of Angle into
// a fraction for SlerpUnclamped.
float Wrap360(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    // A tiny negative angle becomes 359.99999..., which rounds to 360 as a float.
    float f = float(r);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

// The product of three half-angle rotations, multiplied out. For x = 90 alone, hx is 45 degrees
// and the result is (0.707, 0, 0, 0.707).
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    double hx = xDeg * Mathf::Deg2Rad * 0.5, hy = yDeg * Mathf::Deg2Rad * 0.5,
           hz = zDeg * Mathf::Deg2Rad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy),
           sz = std::sin(hz), cz = std::cos(hz);
    // q = qy * qx * qz: z is applied first, then x, then y.
    return {float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz),
            float(cy * cx * sz - sy * sx * cz), float(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    // The matrix entries below assume unit length, so drift is divided out first; a near-zero
    // quaternion reads as zero angles.
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-12) return Vector3::zero();
    qx /= n, qy /= n, qz /= n, qw /= n;
    // Rotation matrix entries of R = Ry * Rx * Rz.
    double m12 = 2 * (qy * qz - qw * qx);
    double sx = -m12;
    double ex, ey, ez;
    // The cut-off is about 0.08 degrees from vertical. Closer than that, cos(x) nearly vanishes
    // and the other branch's atan2 arguments would be mostly rounding noise.
    if (std::fabs(sx) > 0.999999) {
        // Looking straight up or down: y and z turn about the same axis, z is taken as 0.
        ex = std::copysign(90.0, sx);
        // With z taken as 0, the first matrix column is (cos y, 0, -sin y), which gives y
        // directly.
        double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
        ey = std::atan2(-m20, m00) * (180.0 / M_PI);
        ez = 0;
    } else {
        ex = std::asin(sx) * (180.0 / M_PI);
        double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
        double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
        ey = std::atan2(m02, m22) * (180.0 / M_PI);
        ez = std::atan2(m10, m11) * (180.0 / M_PI);
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 a = axis.Normalized();
    if (a.SqrMagnitude() == 0) return identity();
    double h = deg * Mathf::Deg2Rad * 0.5;
    float s = float(std::sin(h));
    return {a.x * s, a.y * s, a.z * s, float(std::cos(h))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return identity();
    // The operand order matters: up (0,1,0) with forward (0,0,1) gives right (1,0,0), and swapping
    // them would mirror the basis.
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Up parallel to forward: take the rotation that turns z onto forward.
        return FromToRotation(Vector3::forward(), f);
    }
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it solves first, so the largest is chosen to
    // keep s well above zero. Facing (0,0,-1) with up y, the diagonal is (-1, 1, -1): the trace is
    // -1, the m11 branch gets s = 4, and q is (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product vanishes, so a half turn about a perpendicular
    // axis is used; up replaces right when `a` lies along x.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // (sin, 1 + cos) of the full angle points the same way as (sin, cos) of the half angle, so
    // normalizing suffices. A zero input gives identity.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q measure as the same rotation; the cap keeps rounding from
    // pushing acos out of its domain.
    float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double d = Dot(a, b);
    // Take the short way round.
    double sign = 1;
    if (d < 0) d = -d, sign = -1;
    double ka, kb;
    // Near-equal rotations are blended linearly, because sin(th) approaches zero and would spoil
    // the division.
    if (d > 0.9995) {
        ka = 1 - t;
        kb = t;
    } else {
        double th = std::acos(d), s = std::sin(th);
        ka = std::sin((1 - t) * th) / s;
        kb = std::sin(t * th) / s;
    }
    kb *= sign;
    return Normalize({float(a.x * ka + b.x * kb), float(a.y * ka + b.y * kb),
                      float(a.z * ka + b.z * kb), float(a.w * ka + b.w * kb)});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float s = Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Normalize({a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t,
                      a.z + (b.z * s - a.z) * t, a.w + (b.w * s - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle returns exactly 0 below about 0.16 degrees, so this snaps to the target and also
    // prevents a division by zero.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float n = std::sqrt(Dot(q, q));
    if (n < Mathf::Epsilon) return identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Expands the quaternion to a rotation matrix and applies it. Unit length is assumed, not
// enforced; other lengths distort the result.
Vector3 Quaternion::operator*(Vector3 v) const {
    float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x,
          wy = w * y, wz = w * z;
    return {(1 - 2 * (yy + zz)) * v.x + 2 * (xy - wz) * v.y + 2 * (xz + wy) * v.z,
            2 * (xy + wz) * v.x + (1 - 2 * (xx + zz)) * v.y + 2 * (yz - wx) * v.z,
            2 * (xz - wy) * v.x + 2 * (yz + wx) * v.y + (1 - 2 * (xx + yy)) * v.z};
}

}  // namespace engine
