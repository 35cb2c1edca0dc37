// Bounds: an axis-aligned box in world space (centre and half extents).
#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

// Stores a box as centre and half size and derives its corners on demand, so the tests and growth
// methods first turn it back into a low and a high corner. SetMinMax is the way back, and both
// Encapsulate overloads end in it.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size; never negative

    constexpr Bounds() = default;
    Bounds(Vector3 center_, Vector3 size)
        : center(center_),
          extents(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    // Needs min <= max on each axis, because the halved difference is stored with its sign.
    // Corners 1 and 5 give centre 3 and extent 2.
    void SetMinMax(Vector3 min, Vector3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    // Grows the box to take in `point`.
    void Encapsulate(Vector3 point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(Min(), b.Min()), Vector3::Max(Max(), b.Max()));
    }
    // Faces count as inside.
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 lo = Min(), hi = Max(), blo = b.Min(), bhi = b.Max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    // Clamps each axis separately, so a point inside comes back unchanged. With x from 0 to 2, p.x
    // = 5 becomes 2.
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
    constexpr bool operator==(const Bounds& o) const = default;
};

}  // namespace engine
