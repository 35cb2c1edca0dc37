// World-space collider shapes: building them from a world matrix, ray and closest-point tests.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
namespace {

// Turns a collider and its world matrix into a WorldShape, and answers ray and closest-point
// queries against it. BuildWorldShape fills only the fields its shape type needs, and the queries
// switch on that same type to read them back. RayShape turns invalid shapes away before its
// helpers run, so RayBox can rely on a worldToLocal that was really inverted. Distances run along
// a unit direction, a negative one means no hit, and the normal is written only on a hit.
Vector3 Column(const Matrix4x4& m, int i) {
    return {m.m[i * 4], m.m[i * 4 + 1], m.m[i * 4 + 2]};
}

// One NaN or infinite component is enough to fail.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Projects p onto the line and clamps to the ends. With a = (0,0,0), b = (4,0,0) and p = (6,3,0),
// t = 24 / 16 = 1.5, clamped to 1, which gives b.
Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // Coincident ends would divide by zero below; the segment is then the single point a.
    if (len2 <= 0.0f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Entry distance of a unit ray into a sphere; negative when it misses, lies behind, or the
// origin is inside.
float RaySphere(Vector3 o, Vector3 d, Vector3 c, float r) {
    Vector3 oc = o - c;
    // With a unit d the hit solves t² + 2bt + cc = 0. From (0,0,-5) along +z to a unit sphere at
    // the origin: cc = 24, b = -5, disc = 1, so t = 5 - 1 = 4.
    float cc = oc.SqrMagnitude() - r * r;
    if (cc < 0.0f) return -1.0f;
    float b = Vector3::Dot(oc, d);
    if (b > 0.0f) return -1.0f;  // outside and pointing away
    float disc = b * b - cc;
    if (disc < 0.0f) return -1.0f;
    // Rounding can push a start on the surface slightly below zero, which callers would read as a
    // miss.
    return std::max(0.0f, -b - std::sqrt(disc));
}

float RayCapsule(const WorldShape& s, Vector3 o, Vector3 d, Vector3& normal) {
    float r = s.radius;
    if ((o - ClosestOnSegment(o, s.p0, s.p1)).SqrMagnitude() < r * r) return -1.0f;
    // The origin is outside every piece, so the first entry into any of the body and the
    // two end spheres is the entry into the capsule.
    float best = -1.0f;
    // Keeps the nearest hit and drops the negative miss values, so the order of the calls does not
    // matter.
    auto take = [&](float t) {
        if (t >= 0.0f && (best < 0.0f || t < best)) best = t;
    };
    take(RaySphere(o, d, s.p0, r));
    take(RaySphere(o, d, s.p1, r));
    Vector3 axis = s.p1 - s.p0;
    float len = axis.Magnitude();
    if (len > 0.0f) {
        Vector3 u = axis / len;
        Vector3 oa = o - s.p0;
        // Dropping the parts along the axis leaves a flat ray-against-circle problem. dPerp is not
        // unit length, so the quadratic keeps its leading factor a.
        Vector3 dPerp = d - u * Vector3::Dot(d, u);
        Vector3 oPerp = oa - u * Vector3::Dot(oa, u);
        float a = dPerp.SqrMagnitude();
        // A ray along the axis enters through an end sphere, found above.
        if (a > 1e-12f) {
            float b = Vector3::Dot(oPerp, dPerp);
            float c = oPerp.SqrMagnitude() - r * r;
            float disc = b * b - a * c;
            if (disc >= 0.0f) {
                float t = (-b - std::sqrt(disc)) / a;
                // y is the hit's height along the axis from p0. Outside [0, len] the ray met the
                // endless cylinder beyond the body, where only the end spheres count.
                float y = Vector3::Dot(oa, u) + t * Vector3::Dot(d, u);
                if (t >= 0.0f && y >= 0.0f && y <= len) take(t);
            }
        }
    }
    if (best < 0.0f) return -1.0f;
    Vector3 p = o + d * best;
    // The direction from the nearest core point to the hit is the normal on the body and the round
    // ends alike.
    normal = (p - ClosestOnSegment(p, s.p0, s.p1)).Normalized();
    return best;
}

float RayBox(const WorldShape& s, Vector3 o, Vector3 d, Vector3& normal) {
    // In the object's local space the box is axis-aligned; the ray parameter is the same
    // there because the direction is carried by the same (affine) map.
    Vector3 lo = s.worldToLocal.MultiplyPoint3x4(o);
    // Not renormalised, so t stays a world distance: under a uniform scale of 2 a unit direction
    // becomes 0.5 long here.
    Vector3 ld = s.worldToLocal.MultiplyVector(d);
    // Each axis gives an interval in which the ray lies between two faces. The ray is in the box
    // from the latest entry to the earliest exit, and misses if these cross.
    float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = lo[i], di = ld[i], mn = s.localMin[i], mx = s.localMax[i];
        // A ray parallel to these faces either lies between them all along or misses; dividing
        // could give 0 / 0.
        if (std::fabs(di) < 1e-20f) {
            if (oi < mn || oi > mx) return -1.0f;
            continue;
        }
        float t1 = (mn - oi) / di, t2 = (mx - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        // On a tie, as at an edge or corner, the lower axis supplies the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return -1.0f;
    }
    // Entering behind the origin: the origin is inside, or the box is behind.
    if (enterAxis < 0 || tEnter < 0.0f) return -1.0f;
    // The face entered looks against the ray: moving towards +x enters through the -x face.
    float sign = ld[enterAxis] > 0.0f ? -1.0f : 1.0f;
    // Normals map by the inverse transpose: the local axis normal becomes a row of the inverse.
    const Matrix4x4& inv = s.worldToLocal;
    normal = Vector3(inv(enterAxis, 0), inv(enterAxis, 1), inv(enterAxis, 2)).Normalized() * sign;
    return tEnter;
}

}  // namespace

WorldShape BuildWorldShape(const Collider& c, const Matrix4x4& world) {
    WorldShape s;
    s.type = c.Shape();
    Vector3 col[3] = {Column(world, 0), Column(world, 1), Column(world, 2)};
    // Column lengths are absolute scales, so mirroring never makes a radius negative.
    float scale[3] = {col[0].Magnitude(), col[1].Magnitude(), col[2].Magnitude()};
    switch (c.Shape()) {
        case Collider::ShapeType::Sphere: {
            auto& sc = static_cast<const SphereCollider&>(c);
            s.center = world.MultiplyPoint3x4(sc.Center());
            s.radius = std::max(0.0f, sc.Radius()) * std::max({scale[0], scale[1], scale[2]});
            s.boundRadius = s.radius;
            s.aabbExtents = Vector3(s.radius, s.radius, s.radius);
            s.valid = s.radius > 0.0f;
            break;
        }
        case Collider::ShapeType::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(c);
            int a = cc.Direction();
            // The thickness follows the larger scale of the two axes across the capsule; for a = 1
            // those are 2 and 0.
            float radial = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
            s.center = world.MultiplyPoint3x4(cc.Center());
            s.radius = std::max(0.0f, cc.Radius()) * radial;
            // Height includes the round ends, so the radius comes off the half height. Height 2
            // and radius 0.5 leave 0.5; a height below the diameter leaves 0, a sphere.
            float half = std::max(0.0f, std::max(0.0f, cc.Height()) * scale[a] * 0.5f - s.radius);
            Vector3 u = scale[a] > 0.0f ? col[a] / scale[a] : Vector3::zero();
            s.p0 = s.center - u * half;
            s.p1 = s.center + u * half;
            s.boundRadius = half + s.radius;
            Vector3 h(std::fabs(u.x) * half, std::fabs(u.y) * half, std::fabs(u.z) * half);
            s.aabbExtents = h + Vector3(s.radius, s.radius, s.radius);
            s.valid = s.radius > 0.0f;
            break;
        }
        case Collider::ShapeType::Box: {
            auto& bc = static_cast<const BoxCollider&>(c);
            Vector3 size = bc.Size();
            // Absolute values keep localMin at or below localMax for negative sizes too, as RayBox
            // needs.
            Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f,
                         std::fabs(size.z) * 0.5f);
            s.localMin = bc.Center() - half;
            s.localMax = bc.Center() + half;
            s.center = world.MultiplyPoint3x4(bc.Center());
            Vector3 e[3] = {col[0] * half.x, col[1] * half.y, col[2] * half.z};
            // The farthest corner from the centre.
            float far2 = 0.0f;
            // Opposite corners are equally far from the centre, so four of the eight are enough.
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f})
                    far2 = std::max(far2, (e[0] + e[1] * sy + e[2] * sz).SqrMagnitude());
            s.boundRadius = std::sqrt(far2);
            for (int i = 0; i < 3; ++i) {
                s.aabbExtents[i] = std::fabs(e[0][i]) + std::fabs(e[1][i]) + std::fabs(e[2][i]);
                s.axis[i] = scale[i] > 0.0f ? col[i] / scale[i] : Vector3::zero();
                s.halfExtents[i] = half[i] * scale[i];
            }
            // The determinant is zero when the matrix flattens the box, and then there is no
            // inverse. A negative one, from mirroring, is accepted.
            float det = Vector3::Dot(col[0], Vector3::Cross(col[1], col[2]));
            bool solid = half.x > 0.0f && half.y > 0.0f && half.z > 0.0f && det != 0.0f &&
                         std::isfinite(det);
            if (solid) s.worldToLocal = world.Inverse();
            s.valid = solid;
            break;
        }
    }
    // Catches NaN and overflow from the matrix or the collider's own values, whatever the shape
    // type.
    if (!Finite(s.center) || !std::isfinite(s.boundRadius)) s.valid = false;
    return s;
}

float RayShape(const WorldShape& s, Vector3 origin, Vector3 dir, Vector3& normal) {
    if (!s.valid) return -1.0f;
    switch (s.type) {
        case Collider::ShapeType::Sphere: {
            float t = RaySphere(origin, dir, s.center, s.radius);
            if (t >= 0.0f) normal = (origin + dir * t - s.center).Normalized();
            return t;
        }
        case Collider::ShapeType::Capsule:
            return RayCapsule(s, origin, dir, normal);
        case Collider::ShapeType::Box:
            return RayBox(s, origin, dir, normal);
    }
    return -1.0f;
}

Vector3 ClosestPointOnShape(const WorldShape& s, Vector3 p) {
    switch (s.type) {
        case Collider::ShapeType::Sphere:
        case Collider::ShapeType::Capsule: {
            Vector3 q =
                s.type == Collider::ShapeType::Sphere ? s.center : ClosestOnSegment(p, s.p0, s.p1);
            Vector3 v = p - q;
            float d2 = v.SqrMagnitude();
            // Points inside come back unchanged. This also keeps a zero distance out of the
            // division below.
            if (d2 <= s.radius * s.radius) return p;
            return q + v * (s.radius / std::sqrt(d2));
        }
        case Collider::ShapeType::Box: {
            Vector3 v = p - s.center;
            Vector3 q = s.center;
            for (int i = 0; i < 3; ++i) {
                // Clamps the offset along each box axis: half extents (1,2,3) and an offset of
                // (5,1,0) give (1,1,0). A point inside keeps its offsets.
                float d =
                    Mathf::Clamp(Vector3::Dot(v, s.axis[i]), -s.halfExtents[i], s.halfExtents[i]);
                q += s.axis[i] * d;
            }
            return q;
        }
    }
    return p;
}

}  // namespace engine
